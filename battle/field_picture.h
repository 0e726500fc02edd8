#pragma once
// Each map fights on its own field, drawn by the art generator beside the
// map's picture: "Arts/map/chenwulin" fights on "Arts/field/chenwulin", the
// tower's "Arts/backgrounds/slt" on "Arts/field/slt".
#include <string>
#include <string_view>

namespace NsBattle {

std::string FieldPicturePath(std::string_view mapIcon);

}  // namespace NsBattle
