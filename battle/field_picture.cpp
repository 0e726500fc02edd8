/*
 * Keeps what follows the last slash of the picture's path and puts the field folder before it; a
 * path ending in a slash gives an empty result.
 */
#include "battle/field_picture.h"

namespace NsBattle {

std::string FieldPicturePath(std::string_view mapIcon) {
    const size_t slash = mapIcon.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? mapIcon : mapIcon.substr(slash + 1);
    if (name.empty()) return {};
    return "Arts/field/" + std::string(name);
}

}  // namespace NsBattle
