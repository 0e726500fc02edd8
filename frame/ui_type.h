#pragma once
// A panel's descriptor: its template path, the name its view gets, and whether
// it is an overlay. Every panel object makes its own, so two panels of one
// class each get their own view.
#include <string>

namespace NS_UF {

class UIType {
public:
    explicit UIType(std::string path, bool isSuspend = false)
        : Path(std::move(path)), Name(NameOf(Path)), IsSuspend(isSuspend) {}

    std::string Path;
    std::string Name;
    bool IsSuspend;

private:
    static std::string NameOf(const std::string& path) {
        auto slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
};

}  // namespace NS_UF
