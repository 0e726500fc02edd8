/*
 * Loads the materials into a map keyed by id, reporting a repeated id together with the line that
 * used it first.
 */
#include "config/metrail_gather.h"

#include "config/config_text.h"

namespace NsBasic {

MetrailGather::MetrailGather(const ConfigText& text) {
    const ConfigSection& section = text.Section("MetrailBaseDataList");
    std::map<int, int> firstLine;
    for (const ConfigRow& row : section.rows) {
        RowFields f(section, row, 8);
        MetrailBaseData m{f.Int(0), f.Int(1), f.Text(2), f.Int(3), f.Int(4), f.Text(5), f.Real(6), f.Text(7)};
        auto [at, added] = firstLine.emplace(m.id, row.line);
        if (!added) {
            f.Fail(0, "expected a material id not used before, found " + std::to_string(m.id) + " (first on line " +
                          std::to_string(at->second) + ")");
        }
        // Moving m hands over its strings but leaves the integer id intact, so using it as the key
        // in the same call is sound.
        MetrailBaseDataDic.emplace(m.id, std::move(m));
    }
}

}  // namespace NsBasic
