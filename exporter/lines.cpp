#include "exporter/lines.h"

#include "translations/translate.h"

#include <algorithm>

namespace exporter {

QString LineSuffix(std::size_t line) { return kLineAddition.toString() + QString::number(line); }

base::Result<std::vector<std::size_t>, QString> LinesWanted(std::size_t count, int line, bool all) {
    std::vector<std::size_t> lines;
    if (all) {
        for (std::size_t n = 1; n <= count; ++n) lines.push_back(n);
        return lines;
    }
    const auto wanted = static_cast<std::size_t>(std::max(line, 1));
    if (wanted > count)
        return (count == 1
                    ? translations::Translate("exporter", "has no line %1; its tree has %2 line")
                    : translations::Translate("exporter", "has no line %1; its tree has %2 lines"))
            .arg(wanted)
            .arg(count);
    lines.push_back(wanted);
    return lines;
}

}  // namespace exporter
