// Hostile bytes through the tagged text reader and the settings reader: no crash, no read out of
// bounds, no value with a line break in it, and the same value from the lookup that views the bytes as
// from the one that makes a string.
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/TagParser.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace {

// Names taken from the input itself, so lookups reach the keys the fuzzer has built.
void CollectNames(const QByteArray& bytes, QStringList* sections, QStringList* keys)
{
    const QList<QByteArray> lines = bytes.left(4096).split('\n');
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.size() >= 2 && line.startsWith('[') && line.endsWith(']') && sections->size() < 8)
            *sections << QString::fromUtf8(line.mid(1, line.size() - 2));
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0 && keys->size() < 8)
            *keys << QString::fromUtf8(line.left(eq));
    }
}

void Check(const QString& value)
{
    if (value.contains(QLatin1Char('\n')))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    pw::NullMessageSink sink;

    pw::TTxtParser parser(&sink);
    parser.OpenText(bytes);
    QStringList sections{QStringLiteral("general"), QStringLiteral("conditions"), QString()};
    QStringList keys{QStringLiteral("notes"), QStringLiteral("vehicle"), QStringLiteral("a=b"), QString()};
    CollectNames(bytes, &sections, &keys);
    for (const QString& section : sections) {
        for (const QString& key : keys) {
            const QString value = parser.ReadId(section, key);
            Check(value);
            const QByteArray section8 = section.toUtf8();
            const QByteArray key8 = key.toUtf8();
            if (parser.ReadIdView(section8, key8).toString() != value)
                __builtin_trap();
        }
        for (const QString& line :
             parser.ReadBlock(section, QStringLiteral("notes"), QStringLiteral("notes_begin"),
                              QStringLiteral("notes_end")))
            Check(line);
    }
    if (!keys.isEmpty() && !sections.isEmpty()) {
        parser.ReadId(sections.last(), keys.last());
        QStringList lines;
        parser.ReadLines(&lines, QStringLiteral("list_end"));
        for (const QString& line : lines)
            Check(line);
    }
    parser.CloseFile();

    pw::TTxtParser settingsParser(&sink);
    settingsParser.OpenText(bytes);
    pw::Settings settings;
    settings.Read(settingsParser, 45'000.0);
    if (settings.mJettingRefTable.size() != pw::Settings::kJettingRows || settings.mPercentForMean < 0 ||
        settings.mPercentForMean > 100 || settings.mTirePrintLabelColumns < 1 ||
        settings.mTirePrintLabelColumns > 20)
        __builtin_trap();
    return 0;
}
