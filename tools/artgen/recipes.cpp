/*
 * Gathers recipe files into tables of named definitions and lists of raw entries, then turns those
 * entries into finished jobs. Names of styles, shapes and instruments are looked up in the second
 * step, so files may refer to each other whatever order they are read in, provided resolving comes
 * after the last file is added. For a picture, the style chain is merged first, then shapes are
 * opened up and values filled in together. Faults found on the way pick up context such as the
 * layer number before they leave with the file and entry name.
 */
#include "tools/artgen/recipes.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/artgen/recipe_error.h"

namespace artgen {
namespace {

// Bounds three separate chains: values that refer to values, shapes that use shapes, and styles
// that extend styles. A loop is noticed by its length alone, so a longer chain without a loop is
// refused with the same message.
constexpr int kMaxDepth = 16;
constexpr int kMaxSize = 4096;

using Vars = std::map<std::string, Json>;

// Later calls win, so callers merge from the most general source to the most specific. A value is
// replaced whole, even if it is an object, and null counts as having no values.
void mergeVars(Vars& into, const Json& object, const std::string& what) {
    if (object.is_null()) return;
    if (!object.is_object()) throw ValueError("'" + what + "' must be an object");
    for (const auto& item : object.items()) into[item.key()] = item.value();
}

// The cast matters because isalnum is undefined for negative values, which the bytes of non-ASCII
// text can be where char is signed.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Replaces "$name" references by values. A string that is one whole reference
// takes the value's own type (a number, a list, even layers); a reference inside
// a longer text is written into it. "$$" stands for "$".
class Substitution {
  public:
    // Both arguments are kept by reference and must outlive this object. Names looked up are added
    // to the used set, which the picture resolver later compares with the values an entry gave.
    Substitution(const Vars& vars, std::set<std::string>& used) : vars_(vars), used_(used) {}

    // Builds a new value from the inside out; object keys are copied without substitution. The
    // depth grows when a reference is followed, not when lists or objects nest, so deeply nested
    // data does not count as a loop.
    Json apply(const Json& value, int depth = 0) const {
        if (depth > kMaxDepth) throw ValueError("values refer to each other in a loop");
        if (value.is_string()) return text(value.get<std::string>(), depth);
        if (value.is_array()) {
            Json out = Json::array();
            for (const Json& item : value) out.push_back(apply(item, depth));
            return out;
        }
        if (value.is_object()) {
            Json out = Json::object();
            for (const auto& item : value.items()) out[item.key()] = apply(item.value(), depth);
            return out;
        }
        return value;
    }

  private:
    const Json& lookup(const std::string& name) const {
        auto found = vars_.find(name);
        if (found == vars_.end()) throw ValueError("unknown value '$" + name + "'");
        // This also runs for references found inside other values, so an entry value that is
        // reached only through a style's value still counts as used.
        used_.insert(name);
        return found->second;
    }

    Json text(const std::string& s, int depth) const {
        if (s.find('$') == std::string::npos) return s;
        // "$w" alone takes this path and keeps the value's type. "$w$h" does not, as the second
        // "$" is no name character, and is built up as text below. A lone "$" also falls through
        // and is refused there.
        if (s.size() > 1 && s[0] == '$' && std::all_of(s.begin() + 1, s.end(), nameChar))
            return apply(lookup(s.substr(1)), depth + 1);
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '$') {
                out += s[i];
                continue;
            }
            if (i + 1 < s.size() && s[i + 1] == '$') {
                out += '$', ++i;
                continue;
            }
            // The name runs as far as name characters go, so "$row_2" asks for "row_2", never for
            // "row". In "$w-1" the name ends at the dash.
            size_t end = i + 1;
            while (end < s.size() && nameChar(s[end])) ++end;
            if (end == i + 1) throw ValueError("'$' without a name in '" + s + "'");
            // The value may hold references itself, so it is substituted before its type is
            // tested.
            Json value = apply(lookup(s.substr(i + 1, end - i - 1)), depth + 1);
            if (value.is_string())
                out += value.get<std::string>();
            else if (value.is_number())
                out += value.dump();
            else
                throw ValueError("'$" + s.substr(i + 1, end - i - 1) +
                                 "' is not a text or number, so it cannot stand inside '" + s + "'");
            // Steps back one place because the loop's own increment then lands on the first
            // character after the name.
            i = end - 1;
        }
        return out;
    }

    const Vars& vars_;
    std::set<std::string>& used_;
};

std::string fileStem(const std::filesystem::path& p) { return p.filename().string(); }

}  // namespace

void checkResourcePath(const std::string& path) {
    // Has to come first, since the code below reads the first and last characters.
    if (path.empty()) throw ValueError("the path is empty");
    // A colon anywhere is refused, which covers drive prefixes such as "C:/art".
    if (path[0] == '/' || path.find(':') != std::string::npos)
        throw ValueError("the path '" + path + "' is absolute; write it relative to the resource folder");
    if (path.find('\\') != std::string::npos) throw ValueError("the path '" + path + "' has a backslash; use '/'");
    std::stringstream parts(path);
    std::string part;
    size_t segments = 0;
    while (std::getline(parts, part, '/')) {
        ++segments;
        if (part == "..") throw ValueError("the path '" + path + "' climbs out of the resource folder with '..'");
        if (part.empty() || part == ".") throw ValueError("the path '" + path + "' has an empty or '.' segment");
        // The cast keeps bytes of 0x80 and above, as in UTF-8 names, from turning negative and
        // counting as control characters.
        if (std::any_of(part.begin(), part.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            throw ValueError("the path '" + path + "' has a control character");
    }
    // getline reports no empty segment after a final slash: "a/b/" yields just "a" and "b". The
    // loop therefore cannot notice this case.
    if (path.back() == '/') throw ValueError("the path '" + path + "' ends with '/'");
    for (const char* ext : {".png", ".wav", ".PNG", ".WAV"}) {
        std::string e(ext);
        if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0)
            throw ValueError("the path '" + path + "' has an extension; the generator adds it");
    }
    (void)segments;
}

void RecipeBook::addFolder(const std::filesystem::path& folder) {
    // With an error code, a missing folder gives false instead of a filesystem exception, so it is
    // reported like other recipe faults.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw RecipeError(folder.string(), "", "not a folder of recipes");
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    // Directory order is unspecified. Sorting fixes the order of the jobs and which of two
    // clashing files is named as the first to define something.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw RecipeError(fileStem(file), "", "cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        add(fileStem(file), text.str());
        // Text passed straight to add() does not touch this time, as it has no file behind it.
        newest_ = std::max(newest_, std::filesystem::last_write_time(file));
    }
}

// Sections are stored as they are read, so when a later one throws, the book keeps what the
// earlier ones of the same file added.
void RecipeBook::add(const std::string& file, const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& fault) {
        std::string what = fault.what();
        // The library starts its messages with a bracketed exception id. Cutting after "] " leaves
        // the part that helps a recipe author, and a message without that mark is shown whole.
        size_t bracket = what.find("] ");
        throw RecipeError(file, "",
                          "malformed JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    }
    try {
        checkKeys(root, {"palette", "styles", "shapes", "instruments", "pictures", "many", "sounds"}, "a recipe file");
    } catch (const ValueError& fault) {
        throw RecipeError(file, "", fault.what());
    }
    if (root.contains("palette")) {
        const Json& palette = root["palette"];
        if (!palette.is_object()) throw RecipeError(file, "palette", "must be an object of name: colour");
        for (const auto& item : palette.items()) {
            // JSON has no comments, so a key that starts with "//" serves as one and is skipped.
            // The search from position 0 tests the prefix alone.
            if (item.key().rfind("//", 0) == 0) continue;
            if (!item.value().is_string()) throw RecipeError(file, "palette " + item.key(), "a colour must be a text");
            if (palette_.has(item.key()))
                throw RecipeError(file, "palette " + item.key(),
                                  "is defined in " + paletteFiles_[item.key()] + " already");
            try {
                palette_.define(item.key(), item.value().get<std::string>());
            } catch (const ValueError& fault) {
                throw RecipeError(file, "palette " + item.key(), fault.what());
            }
            // Recorded after the colour was accepted, so that a later duplicate can name this
            // file.
            paletteFiles_[item.key()] = file;
        }
    }
    if (root.contains("styles")) addDefinitions(styles_, root["styles"], "style", file);
    if (root.contains("shapes")) addDefinitions(shapes_, root["shapes"], "shape", file);
    if (root.contains("instruments")) addDefinitions(instruments_, root["instruments"], "instrument", file);
    // Plain entries get null group values and an empty prefix and style, so pictures from here and
    // from "many" groups go through the same resolver.
    auto addList = [&](const char* key, std::vector<RawEntry>& into) {
        if (!root.contains(key)) return;
        if (!root[key].is_array()) throw RecipeError(file, key, "must be a list");
        for (const Json& entry : root[key]) into.push_back({file, entry, Json(), "", ""});
    };
    addList("pictures", rawPictures_);
    addList("sounds", rawSounds_);
    if (root.contains("many")) addMany(root["many"], file);
}

// The kind is singular and gains an "s" to name the section in messages. Names are unique per
// table across the whole book; a second definition is an error and never an override.
void RecipeBook::addDefinitions(std::map<std::string, Named>& into, const Json& section, const std::string& kind,
                                const std::string& file) {
    if (!section.is_object()) throw RecipeError(file, kind + "s", "must be an object of name: definition");
    for (const auto& item : section.items()) {
        if (item.key().rfind("//", 0) == 0) continue;
        std::string entry = kind + " '" + item.key() + "'";
        if (!item.value().is_object()) throw RecipeError(file, entry, "must be an object");
        // emplace leaves an existing definition alone and returns its position, which is how the
        // message finds the file that came first.
        auto [at, added] = into.emplace(item.key(), Named{item.value(), file});
        if (!added) throw RecipeError(file, entry, "is defined in " + at->second.file + " already");
    }
}

void RecipeBook::addMany(const Json& section, const std::string& file) {
    if (!section.is_array()) throw RecipeError(file, "many", "must be a list of groups");
    for (size_t g = 0; g < section.size(); ++g) {
        const Json& group = section[g];
        // Groups have no name of their own, so messages count them from 1.
        std::string entry = "many group " + std::to_string(g + 1);
        try {
            checkKeys(group, {"style", "prefix", "vars", "items", "note"}, entry);
            if (!group.contains("items") || !group["items"].is_array()) throw ValueError("needs a list 'items'");
            if (group.contains("vars") && !group["vars"].is_object()) throw ValueError("'vars' must be an object");
        } catch (const ValueError& fault) {
            throw RecipeError(file, entry, fault.what());
        }
        // Every item carries its own copy of the group's values, prefix and style. The items
        // themselves are checked later, when the pictures are resolved.
        for (const Json& item : group["items"])
            rawPictures_.push_back(
                {file, item, group.value("vars", Json()), stringOr(group, "prefix", ""), stringOr(group, "style", "")});
    }
}

void RecipeBook::resolve() {
    // The raw entries stay in place, so resolving again after adding more files rebuilds both
    // lists without duplicates.
    pictures_.clear(), sounds_.clear();
    std::map<std::string, std::string> seen;  // path -> file
    // The extension is part of the key, so a picture and a sound may both be called "ui/click"
    // while two pictures may not.
    auto claim = [&](const std::string& path, const std::string& file, const char* ext) {
        auto [at, added] = seen.emplace(path + ext, file);
        if (!added) throw RecipeError(file, path, "is made twice (also in " + at->second + ")");
    };
    for (const RawEntry& raw : rawPictures_) {
        pictures_.push_back(resolvePicture(raw));
        claim(pictures_.back().path, raw.file, ".png");
    }
    for (const RawEntry& raw : rawSounds_) {
        sounds_.push_back(resolveSound(raw));
        claim(sounds_.back().path, raw.file, ".wav");
    }
}

namespace {

// Its three methods call one another to walk a tree of layers. The depth rises on entering a
// shape, not on entering a plain group, because only shapes can lead back to themselves.
struct Expander {
    const std::map<std::string, Json>& shapes;  // name -> definition
    std::set<std::string>& used;

    Json layers(const Json& list, const Vars& vars, int depth) const {
        if (!list.is_array()) throw ValueError("'layers' must be a list");
        Json out = Json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            try {
                out.push_back(layer(list[i], vars, depth));
            } catch (const ValueError& fault) {
                // Each level adds its place in front, which ends up as a trail such as "layer 2:
                // in shape 'button': layer 1: unknown value '$x'".
                throw ValueError("layer " + std::to_string(i + 1) + ": " + fault.what());
            }
        }
        return out;
    }

    Json layer(const Json& layer, const Vars& vars, int depth) const {
        if (!layer.is_object()) throw ValueError("a layer must be an object, not " + layer.dump());
        Substitution substitute(vars, used);
        // The layer is substituted with the surrounding values before the shape's own come in.
        // Passing {"w": "$w"} thus hands on the outer w instead of defining w by itself.
        if (layer.contains("use")) return use(substitute.apply(layer), vars, depth);
        if (!layer.contains("group")) return substitute.apply(layer);
        // The children are set aside because plain substitution would not open "use" layers among
        // them; layers() handles both.
        Json rest = layer;
        rest.erase("group");
        Json out = substitute.apply(rest);
        out["group"] = layers(layer["group"], vars, depth);
        return out;
    }

    Json use(const Json& layer, const Vars& outer, int depth) const {
        checkKeys(layer, {"use", "vars", "box", "rotate", "flip", "stretch", "opacity", "blend"}, "'use' layer");
        if (!layer["use"].is_string()) throw ValueError("'use' must name a shape");
        std::string name = layer["use"].get<std::string>();
        if (depth > kMaxDepth) throw ValueError("shapes use each other in a loop at '" + name + "'");
        auto found = shapes.find(name);
        if (found == shapes.end()) throw ValueError("unknown shape '" + name + "'");
        const Json& shape = found->second;
        checkKeys(shape, {"space", "vars", "layers", "note"}, "shape '" + name + "'");
        // From weakest to strongest: surrounding values, the shape's defaults, the values on the
        // "use" layer. If the outer w is 10 and the shape's default is 20, the shape sees 20
        // unless the layer passes w itself.
        Vars vars = outer;
        mergeVars(vars, shape.value("vars", Json()), "vars");
        mergeVars(vars, layer.value("vars", Json()), "vars");
        // The "use" layer turns into an ordinary group: settings such as box and opacity carry
        // over, and the shape supplies the coordinate space, 100 by 100 if it names none.
        Json group = layer;
        group.erase("use");
        group.erase("vars");
        group["space"] = shape.value("space", Json::array({100, 100}));
        try {
            group["group"] = layers(shape.value("layers", Json::array()), vars, depth + 1);
        } catch (const ValueError& fault) {
            throw ValueError("in shape '" + name + "': " + fault.what());
        }
        return group;
    }
};

// An entry key outside this list becomes a value for "$name" references. The message about unused
// values in resolvePicture spells the list out again, so change both together.
const char* const kEntryKeys[] = {"path", "style", "size", "space", "layers", "add", "slice", "note"};

bool isEntryKey(const std::string& key) {
    return std::any_of(std::begin(kEntryKeys), std::end(kEntryKeys), [&](const char* k) { return key == k; }) ||
           key.rfind("//", 0) == 0;
}

// Both numbers must be written as integers: 64 passes, 64.0 does not. The limits 1 and kMaxSize
// are themselves allowed.
std::vector<int> readSize(const Json& value, const char* key) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
        throw ValueError(std::string("'") + key + "' must be [width, height] in whole pixels");
    int w = value[0].get<int>(), h = value[1].get<int>();
    if (w < 1 || h < 1 || w > kMaxSize || h > kMaxSize)
        throw ValueError(std::string("'") + key + "' must be from 1 to " + std::to_string(kMaxSize) + " pixels");
    return {w, h};
}

}  // namespace

PictureJob RecipeBook::resolvePicture(const RawEntry& raw) const {
    const Json& entry = raw.entry;
    // The name is worked out before the checks so that even a malformed entry can be identified.
    // The prefix is joined as it stands: "icons/" and "sword" give "icons/sword", with no slash
    // added.
    std::string path = raw.prefix;
    if (entry.is_object() && entry.contains("path") && entry["path"].is_string())
        path += entry["path"].get<std::string>();
    std::string name = path.empty() ? std::string("an entry without a path") : path;
    try {
        if (!entry.is_object()) throw ValueError("an entry must be an object, not " + entry.dump());
        if (!entry.contains("path") || !entry["path"].is_string()) throw ValueError("needs a 'path' text");
        checkResourcePath(path);

        // The style chain, from the entry's style up to the style it extends last.
        std::vector<const Named*> chain;
        // An entry's own style takes the place of the group's; the two are not combined.
        std::string styleName = stringOr(entry, "style", raw.groupStyle);
        while (!styleName.empty()) {
            auto found = styles_.find(styleName);
            if (found == styles_.end()) throw ValueError("unknown style '" + styleName + "'");
            if (chain.size() > kMaxDepth) throw ValueError("styles extend each other in a loop at '" + styleName + "'");
            const Json& style = found->second.body;
            try {
                checkKeys(style, {"extends", "size", "space", "vars", "layers", "add", "slice", "note"}, "the style");
            } catch (const ValueError& fault) {
                throw ValueError("style '" + styleName + "' (" + found->second.file + "): " + fault.what());
            }
            chain.push_back(&found->second);
            styleName = stringOr(style, "extends", "");
        }
        // The chain was collected from the nearest style outwards. Reversed, the most basic style
        // is applied first and the nearer ones override it.
        std::reverse(chain.begin(), chain.end());

        Json size, space, layers = Json::array(), slice;
        Vars vars;
        // Size, space, slice and "layers" replace what came before, while "add" appends. Layers A
        // in a style, "add" B in one extending it and "add" C in the entry give A, B, C; an entry
        // with its own "layers" D gives just D.
        auto apply = [&](const Json& level) {
            if (level.contains("size")) size = level["size"];
            if (level.contains("space")) space = level["space"];
            if (level.contains("slice")) slice = level["slice"];
            if (level.contains("layers")) layers = level["layers"];
            if (level.contains("add")) {
                if (!level["add"].is_array()) throw ValueError("'add' must be a list of layers");
                for (const Json& layer : level["add"]) layers.push_back(layer);
            }
        };
        for (const Named* style : chain) {
            apply(style->body);
            mergeVars(vars, style->body.value("vars", Json()), "vars");
        }
        // Group values override those of the styles and are in turn overridden by the entry's own
        // keys below.
        mergeVars(vars, raw.groupVars, "vars");
        apply(entry);
        std::set<std::string> given;
        for (const auto& item : entry.items()) {
            if (isEntryKey(item.key())) continue;
            vars[item.key()] = item.value();
            // Remembered so that a misspelt key, which would otherwise become a value nobody
            // reads, can be reported after expansion.
            given.insert(item.key());
        }
        if (size.is_null()) throw ValueError("needs a 'size' (or a style that has one)");
        std::vector<int> pixels = readSize(size, "size");
        // Without a space, one unit of the layers' coordinates is one pixel.
        if (space.is_null()) space = size;
        readNumbers(space, "space", 2);
        if (!slice.is_null()) {
            // A single number stands for four equal borders. Entries 0 and 2 are taken from the
            // width, 1 and 3 from the height: at width 32, borders of 16 and 16 are refused and 15
            // and 16 pass. The slice is checked here but is not part of the finished picture.
            std::vector<float> border =
                slice.is_array() ? readNumbers(slice, "slice", 4) : std::vector<float>(4, readNumber(slice, "slice"));
            if (border[0] + border[2] >= pixels[0] || border[1] + border[3] >= pixels[1])
                throw ValueError("'slice' borders leave no middle to stretch");
        }

        // Named is private to the book, so the expander gets a map of bare definitions. It holds
        // references to this map and to the used set, so both must live until expansion ends.
        std::map<std::string, Json> shapes;
        for (const auto& [shapeName, named] : shapes_) shapes.emplace(shapeName, named.body);
        std::set<std::string> used;
        Expander expand{shapes, used};
        // Expansion has to come before the check below, since it fills the used set. References
        // are replaced in the layers alone; size and space go in as written.
        Json picture{{"size", size}, {"space", space}, {"layers", expand.layers(layers, vars, 0)}};
        for (const std::string& key : given)
            if (!used.count(key))
                throw ValueError("'" + key +
                                 "' is neither an entry key (path, style, size, space, layers, add, slice, "
                                 "note) nor a value the style uses");
        return {path, raw.file, std::move(picture)};
    } catch (const ValueError& fault) {
        throw RecipeError(raw.file, name, fault.what());
    }
}

SoundJob RecipeBook::resolveSound(const RawEntry& raw) const {
    const Json& entry = raw.entry;
    std::string path = entry.is_object() ? stringOr(entry, "path", "") : "";
    std::string name = path.empty() ? std::string("a sound without a path") : path;
    try {
        if (!entry.is_object()) throw ValueError("a sound must be an object, not " + entry.dump());
        checkKeys(entry, {"path", "tempo", "loop", "stereo", "peak", "length", "tracks", "echo", "reverb", "note"},
                  "the sound");
        checkResourcePath(path);
        if (!entry.contains("tracks") || !entry["tracks"].is_array() || entry["tracks"].empty())
            throw ValueError("needs a list 'tracks'");
        // Instruments are written into a copy, so the raw entry keeps their names and can be
        // resolved again.
        Json sound = entry;
        for (size_t i = 0; i < sound["tracks"].size(); ++i) {
            Json& track = sound["tracks"][i];
            if (!track.is_object()) throw ValueError("track " + std::to_string(i + 1) + " must be an object");
            if (!track.contains("instrument"))
                throw ValueError("track " + std::to_string(i + 1) + " needs an 'instrument'");
            // A reference into the copy, so the assignment below swaps the name for its definition
            // in place. An instrument written out in the track is left as it is.
            Json& instrument = track["instrument"];
            if (instrument.is_string()) {
                auto found = instruments_.find(instrument.get<std::string>());
                if (found == instruments_.end())
                    throw ValueError("track " + std::to_string(i + 1) + ": unknown instrument '" +
                                     instrument.get<std::string>() + "'");
                instrument = found->second.body;
            }
        }
        return {path, raw.file, std::move(sound)};
    } catch (const ValueError& fault) {
        throw RecipeError(raw.file, name, fault.what());
    }
}

}  // namespace artgen
