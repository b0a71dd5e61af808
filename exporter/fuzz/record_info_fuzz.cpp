// Any bytes read as the record their content says, then its facts under each rule and at each
// move, and along the lines of its tree (--line, --all-lines): the JSON line is always well-formed
// JSON (read back by Qt's own reader) with every key in its place, one label or null for each
// move, and the line described last where one was asked for.
#include "exporter/record_info.h"
#include "records/formats/psq_reader.h"
#include "records/formats/record_format.h"
#include "records/formats/renlib_reader.h"
#include "records/formats/sgf_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <variant>

namespace {

void CheckFacts(const records::Game& game, records::RecordFormat format,
                const exporter::InfoRequest& request) {
    const auto info =
        exporter::DescribeGame(game, format, QStringLiteral("fuzz \"\\\n.psq"), request);
    if (!info) {
        if (info.error().isEmpty()) std::abort();
        return;
    }
    const QByteArray line = exporter::InfoJson(info.value());
    if (line.contains('\n')) std::abort();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) std::abort();
    const QJsonObject facts = document.object();
    for (const char* key :
         {"file", "format", "size", "black", "white", "result", "rule", "date", "event", "moves",
          "move", "opening", "forbidden", "five", "lines", "comments"})
        if (!facts.contains(QLatin1String(key))) std::abort();
    if (facts.value(QLatin1String("moves")).toArray().size() != qsizetype(game.moves.size()))
        std::abort();
    if (facts.value(QLatin1String("file")).toString() != QStringLiteral("fuzz \"\\\n.psq"))
        std::abort();
    if (exporter::InfoText(info.value()).isEmpty()) std::abort();
}

// The facts along line `line` of `tree` (nothing: every line), and of the line after its last,
// which is a sentence naming the record.
void CheckLines(const records::Game& game, const records::GameTree& tree,
                records::RecordFormat format, std::optional<int> line) {
    const exporter::InfoRequest request{.line = line, .allLines = !line};
    const auto infos = exporter::DescribeLines(game, &tree, format, QStringLiteral("f"), request);
    if (!infos) {
        if (const auto* text = std::get_if<QString>(&infos.error()); text && text->isEmpty())
            std::abort();
        return;
    }
    const std::size_t count = std::max<std::size_t>(tree.LineCount(), 1);
    if (infos.value().size() != (line ? 1 : count)) std::abort();
    for (std::size_t i = 0; i < infos.value().size(); ++i) {
        const exporter::RecordInfo& info = infos.value()[i];
        const int n = line ? *line : int(i) + 1;
        if (info.line != n || info.lines != int(count)) std::abort();
        const QByteArray json = exporter::InfoJson(info);
        if (!json.endsWith(",\"line\":" + QByteArray::number(n) + '}')) std::abort();
        if (QJsonDocument::fromJson(json).object().size() != 17) std::abort();
    }
    const auto beyond =
        exporter::DescribeLines(game, &tree, format, QStringLiteral("f"), {.line = int(count) + 1});
    if (beyond || !std::holds_alternative<QString>(beyond.error())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto format = records::DetectFormat(
        bytes.first(std::min<qsizetype>(bytes.size(), records::kFormatHeadSize)), u"game.txt");
    if (!format) return 0;
    records::ParseResult read = records::FormatError{};
    switch (*format) {
        case records::RecordFormat::Psq: read = records::ReadPsq(bytes); break;
        case records::RecordFormat::Sgf: read = records::ReadSgf(bytes); break;
        case records::RecordFormat::RenLib: read = records::ReadRenLib(bytes); break;
        default: return 0;
    }
    if (!read) return 0;
    const records::Game& game = read.value();
    const int middle = int(game.moves.size() / 2);
    for (const std::optional<rules::Rule> rule :
         {std::optional<rules::Rule>(), std::optional(rules::Rule::Renju),
          std::optional(rules::Rule::Standard), std::optional(rules::Rule::Freestyle)})
        for (const std::optional<int> move : {std::optional<int>(), std::optional(middle)})
            CheckFacts(game, *format, {.rule = rule, .move = move});

    std::optional<records::GameTree> tree;
    if (*format == records::RecordFormat::Sgf) {
        auto trees = records::ReadSgfTree(bytes);
        if (trees && !trees.value().empty()) tree = std::move(trees.value().front());
    } else if (*format == records::RecordFormat::RenLib) {
        auto read = records::ReadRenLibTree(bytes);
        if (read) tree = std::move(read).value();
    }
    if (tree) {
        // Every line of a small tree; of a large one its last line alone.
        const std::size_t lines = tree->LineCount();
        CheckLines(game, *tree, *format, lines <= 8 ? std::nullopt : std::optional(int(lines)));
    }
    return 0;
}
