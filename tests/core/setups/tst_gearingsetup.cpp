// The gearing setup: every key through save, open and resave, the flags' exact readings, ratios only
// with "Enter ratios", the circumference in inches with miles, the gear symbol rules, which edits mark
// the setup changed, and what the calculators read from it.
#include "Fakes.h"
#include "core/calculators/DynoCurve.h"
#include "core/calculators/GearingCalc.h"
#include "core/calculators/PowerChart.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/TagParser.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/GearingSetupInputs.h"
#include "core/setups/Resave.h"
#include "core/setups/SetupStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;
using namespace pw::test;
using namespace Qt::StringLiterals;
using Text = GearingSetup::Text;

namespace {

// Fixture names here contain spaces, and the name is converted as UTF-8.
QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/setups/gearing/") + QString::fromUtf8(name);
}

// An unreadable file gives an empty array, so a missing output shows up as a byte mismatch rather
// than a crash.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Drops everything up to and including the first '\n', so files compare without their first line.
// With no newline, indexOf gives -1 and the whole array is kept.
QByteArray AfterBanner(const QByteArray& bytes)
{
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// A store whose gearing category is the one the program uses.
struct Store {
    FakePrompter prompter;
    FakeClock clock;
    StrictSink sink;
    SetupStore store{prompter, clock};
    QTemporaryDir dir;

    // The sink catches the store's messages; round-trip tests require it to stay empty.
    Store() { store.SetMessageSink(&sink); }
    GearingSetup& Gearing()
    {
        auto* gearing = store.CategoryAs<GearingSetup>(SetupCategoryId::Gearing);
        if (!gearing)
            qFatal("the gearing category is not GearingSetup");
        return *gearing;
    }
    // Reads the sections as if they were a session's.
    void Load(const QByteArray& sections)
    {
        // The reader reports to the same sink as the store.
        TTxtParser reader(&sink);
        reader.OpenText(sections);
        if (!store.OpenCategory(SetupCategoryId::Gearing, QString(), &reader))
            qFatal("the gearing category declined");
    }
    // The gearing part-setup file as written, after the banner.
    QByteArray Saved()
    {
        // Each call overwrites the same file, so the result always reflects the current state of
        // the page.
        const QString path = dir.filePath(QStringLiteral("zGearingSetup Out.set"));
        store.SaveCategory(SetupCategoryId::Gearing, path);
        return AfterBanner(ReadBytes(path));
    }
    QString SavedValue(const QString& key)
    {
        const QString path = dir.filePath(QStringLiteral("zGearingSetup Out.set"));
        // Saves afresh, then reads one key back from the "gearing" section. A key that was not
        // written comes back empty.
        store.SaveCategory(SetupCategoryId::Gearing, path);
        TTxtParser r;
        r.OpenFile(path);
        return r.ReadId(QStringLiteral("gearing"), key);
    }
};

// "symbol/input/output/ratio" per row, from row 1; an empty entry is an empty row.
QByteArray SymbolSection(const QStringList& rows)
{
    // One key is written per non-empty cell, at most four per row. Empty cells and empty rows
    // write nothing but still use up their row number. For example, {"", "A/15/30"} gives
    // symbol_2=A, input_symbol_2=15 and output_symbol_2=30.
    QByteArray text = "[gear_1]\n";
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('/'));
        const QByteArray n = QByteArray::number(r + 1);
        const QByteArray keys[] = {"symbol_" + n, "input_symbol_" + n, "output_symbol_" + n,
                                   "ratio_symbol" + n};
        for (int c = 0; c < cells.size() && c < 4; ++c) {
            if (!cells[c].isEmpty())
                text += keys[c] + '=' + cells[c].toUtf8() + ";\n";
        }
    }
    return text;
}

} // namespace

class TestGearingSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A file holding every key comes out byte for byte, through the store and through resave.
    void roundTrip()
    {
        // The fixture holds every gearing key, so byte equality below covers every key the writer
        // knows.
        const QString file = Fixture("zGearingSetup Assen dry.set");
        Store s;
        QVERIFY(s.store.OpenCategory(SetupCategoryId::Gearing, file));
        const GearingSetup& g = s.Gearing();
        QCOMPARE(g.SelectedName(), u"Assen dry"_s);
        QCOMPARE(g.Value(Text::Chain), u"DID 520 ERV3"_s);
        QCOMPARE(g.Value(Text::RearMaxCogs), u"42"_s);
        QCOMPARE(g.Gear(0), (GearFields{u"Close"_s, u"14"_s, u"36"_s, u"2.571"_s}));
        QCOMPARE(g.SymbolRow(0, 24), (GearSymbolRow{u"Rain"_s, u"12"_s, u"36"_s, u"3.000"_s}));
        QCOMPARE(g.SymbolRow(1, 2), (GearSymbolRow{QString(), u"18"_s, QString(), QString()}));
        QVERIFY(g.EnterRatios());
        QVERIFY(g.UseSymbols());
        QVERIFY(!g.ShaftDrive());
        // Saving right after opening reproduces the fixture after its first line, and nothing is
        // reported.
        QCOMPARE(s.Saved(), AfterBanner(ReadBytes(file)));
        QVERIFY(s.sink.Empty());

        ResaveRequest request;
        request.input = file;
        request.output = s.dir.filePath(QStringLiteral("resaved.set"));
        // Resave runs the same comparison through the file-level path; its output must match the
        // fixture too.
        ResaveFile(request, 45424.75, &s.sink);
        QCOMPARE(AfterBanner(ReadBytes(request.output)), AfterBanner(ReadBytes(file)));
        QVERIFY(s.sink.Empty());
    }

    // Everything typed on the page comes back after save and open.
    void editedValuesSurviveSaveAndOpen()
    {
        Store s;
        GearingSetup& g = s.Gearing();
        g.SetShaftDrive(true);
        g.SetValue(Text::ShaftInput, u"11"_s);
        g.SetValue(Text::ShaftOutput, u"37"_s);
        // A decimal comma is kept as text in metres.
        g.SetValue(Text::Circumference, u"1995,5"_s);
        g.SetValue(Text::SpeedUnit, u"mph"_s);
        g.SetEnterRatios(true);
        g.SetGearText(6, GearingSetup::GearText::Ratio, u"0.95"_s);
        // The ';' inside the symbol must be kept within the value on writing and reading.
        g.SetSymbolCell(6, 24, SymbolColumn::Symbol, u"Tall; long"_s);
        const QString path = s.dir.filePath(QStringLiteral("zGearingSetup Shaft.set"));
        s.store.SaveCategory(SetupCategoryId::Gearing, path);

        Store t;
        QVERIFY(t.store.OpenCategory(SetupCategoryId::Gearing, path));
        const GearingSetup& h = t.Gearing();
        QVERIFY(h.ShaftDrive());
        // With shaft drive on, the final drive reads from the shaft fields.
        QCOMPARE(h.FinalDriveFront(), u"11"_s);
        QCOMPARE(h.FinalDriveRear(), u"37"_s);
        QCOMPARE(h.Value(Text::Circumference), u"1995,5"_s);
        QCOMPARE(h.Value(Text::SpeedUnit), u"mph"_s);
        QCOMPARE(h.Gear(6).ratio, u"0.95"_s);
        QCOMPARE(h.SymbolRow(6, 24).symbol, u"Tall; long"_s);
        // A fresh page starts at 7000 and 6000 rpm; a file without these keys leaves them empty.
        QCOMPARE(h.Value(Text::Rpm), GearingSetup::StartRpm());
        // Loading text without rpm or speed-unit keys replaces the start values with empty ones.
        t.Load("[gearing]\ncountershaft=14;\n");
        QCOMPARE(t.Gearing().Value(Text::Rpm), QString());
        QCOMPARE(t.Gearing().Value(Text::SpeedUnit), QString());
    }

    // "true" is the only spelling of on for the two check boxes; the symbol flag is an integer whose
    // low byte decides.
    void flagReadings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("written");
        // The written column shows the normalised spelling: the check boxes write "true" or
        // "false" and the symbol flag writes "1" or "0". Any reading taken as off is written back
        // as off.
        const QString shaft = u"uses_shaftdrive"_s;
        const QString ratios = u"enter_ratios"_s;
        const QString symbols = u"use_gearing_symbols"_s;
        QTest::newRow("shaft drive true") << shaft << u"true"_s << true << u"true"_s;
        QTest::newRow("shaft drive TRUE in capitals is off") << shaft << u"TRUE"_s << false << u"false"_s;
        QTest::newRow("shaft drive 1 is off") << shaft << u"1"_s << false << u"false"_s;
        QTest::newRow("shaft drive missing") << shaft << QString() << false << u"false"_s;
        QTest::newRow("enter ratios true") << ratios << u"true"_s << true << u"true"_s;
        QTest::newRow("enter ratios True is off") << ratios << u"True"_s << false << u"false"_s;
        QTest::newRow("symbols 1") << symbols << u"1"_s << true << u"1"_s;
        QTest::newRow("symbols 256: low byte 0") << symbols << u"256"_s << false << u"0"_s;
        QTest::newRow("symbols 257: low byte 1") << symbols << u"257"_s << true << u"1"_s;
        QTest::newRow("symbols -1: low byte 255") << symbols << u"-1"_s << true << u"1"_s;
        QTest::newRow("symbols TRUE is no integer") << symbols << u"TRUE"_s << false << u"0"_s;
        QTest::newRow("symbols missing") << symbols << QString() << false << u"0"_s;
    }
    void flagReadings()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(bool, on);
        QFETCH(QString, written);
        Store s;
        // A missing value loads only the section header, so the key is absent.
        s.Load("[gearing]\n" + (stored.isEmpty() ? QByteArray() : (key + u'=' + stored + u";\n"_s).toUtf8()));
        const GearingSetup& g = s.Gearing();
        const bool read = key == QLatin1String("uses_shaftdrive") ? g.ShaftDrive()
                          : key == QLatin1String("enter_ratios")  ? g.EnterRatios()
                                                                  : g.UseSymbols();
        QCOMPARE(read, on);
        QCOMPARE(s.SavedValue(key), written);
    }

    void ratiosOnlyWithEnterRatios_data()
    {
        QTest::addColumn<QString>("enterRatios");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("off: the file's ratio is ignored and not written") << u"false"_s << QString();
        QTest::newRow("on: the ratio is read and written") << u"true"_s << u"2.5"_s;
    }
    void ratiosOnlyWithEnterRatios()
    {
        QFETCH(QString, enterRatios);
        QFETCH(QString, ratio);
        Store s;
        s.Load("[gearing]\ninput_first_gear=14;\noutput_first_gear=36;\nenter_ratios=" +
               enterRatios.toUtf8() + ";\nratio_first_gear=2.5;\n");
        QCOMPARE(s.Gearing().Gear(0).ratio, ratio);
        QCOMPARE(s.SavedValue(u"ratio_first_gear"_s), ratio);
        QCOMPARE(s.SavedValue(u"input_first_gear"_s), u"14"_s);
    }

    // Files hold millimetres; with miles the page shows inches (three decimals) and writes back the
    // millimetres of what it shows.
    void circumference_data()
    {
        QTest::addColumn<QString>("distanceUnit");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::newRow("metres: as typed") << u"metres"_s << u"1850"_s << u"1850"_s << u"1850"_s;
        // 1850 / 25.4 = 72.8346; 72.835 × 25.4 = 1850.009
        QTest::newRow("miles: inches shown") << u"miles"_s << u"1850"_s << u"72.835"_s << u"1850.009"_s;
        // 1905 ÷ 25.4 = 75 exactly, shown as 75.000. 75 × 25.4 = 1905 is written without decimals.
        QTest::newRow("miles: decimal comma in the file")
            << u"miles"_s << u"1905,0"_s << u"75.000"_s << u"1905"_s;
        // Text that is not a number is neither converted nor changed.
        QTest::newRow("miles: not a number stays") << u"miles"_s << u"n/a"_s << u"n/a"_s << u"n/a"_s;
    }
    void circumference()
    {
        QFETCH(QString, distanceUnit);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        Store s;
        // The distance unit is set before loading because the conversion to inches happens on
        // open.
        s.store.SetDistanceUnit(distanceUnit);
        s.Load("[gearing]\ntire_circumference=" + stored.toUtf8() + ";\n");
        QCOMPARE(s.Gearing().Value(Text::Circumference), shown);
        QCOMPARE(s.SavedValue(u"tire_circumference"_s), written);
    }

    // Opening a file takes a gear's fields from its symbol table only when symbols are on and the gear's
    // stored symbol is in its table: typed teeth must not be replaced on every open.
    void openingKeepsTypedTeeth_data()
    {
        QTest::addColumn<bool>("symbolsOn");
        QTest::addColumn<int>("gear");
        QTest::addColumn<GearFields>("fields");
        QTest::newRow("on, no symbol: typed teeth, not row 1")
            << true << 0 << GearFields{QString(), u"14"_s, u"36"_s, QString()};
        // Gear 2's "Std" occurs twice in the table, and the later row's 18/31 is taken.
        QTest::newRow("on, symbol twice in the table: the last row")
            << true << 1 << GearFields{u"Std"_s, u"18"_s, u"31"_s, QString()};
        QTest::newRow("on, symbol not in the table: typed teeth")
            << true << 2 << GearFields{u"Gone"_s, u"20"_s, u"30"_s, QString()};
        QTest::newRow("off, symbol in the table: typed teeth")
            << false << 1 << GearFields{u"Std"_s, u"17"_s, u"32"_s, QString()};
    }
    void openingKeepsTypedTeeth()
    {
        QFETCH(bool, symbolsOn);
        QFETCH(int, gear);
        QFETCH(GearFields, fields);
        QByteArray file = ReadBytes(Fixture("typed_teeth_symbols_on.set"));
        // Turns the flag off by editing the fixture text. If the fixture lacked this exact text,
        // the UseSymbols check below would fail.
        if (!symbolsOn)
            file.replace("use_gearing_symbols=1;", "use_gearing_symbols=0;");
        Store s;
        s.Load(file);
        QCOMPARE(s.Gearing().UseSymbols(), symbolsOn);
        // Ratios are read only with "Enter ratios": the symbol's ratio is not the gear's typed ratio.
        GearFields got = s.Gearing().Gear(gear);
        // With symbols on, gear 2 takes the symbol row's ratio 1.722, which equals 31 ÷ 18 to
        // three decimals. The ratio is then cleared so the other fields can be compared in the
        // same way for every row.
        if (symbolsOn && gear == 1)
            QCOMPARE(got.ratio, u"1.722"_s);
        got.ratio.clear();
        QCOMPARE(got, fields);
    }

    // The table edit takes the last row of the chosen symbol, the choice the first; neither ever takes
    // a row without a symbol. Starting point: gear 1 typed as 99/98 with the given symbol, opened with
    // symbols off, then symbols switched as given.
    void symbolRules_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("symbolsOn");
        QTest::addColumn<int>("editRow"); // -1: choose `text` in the gear's combo instead
        QTest::addColumn<int>("editColumn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<GearFields>("fields");
        QTest::addColumn<QStringList>("choices");
        // Column indices let each data row name the column it edits.
        const int kSymbol = int(SymbolColumn::Symbol), kInput = int(SymbolColumn::Input),
                  kRatio = int(SymbolColumn::Ratio);
        const QStringList ab{u"A/15/30"_s, u"B/14/31"_s};
        const QStringList aa{u"A/15/30/2.0"_s, u"A/16/32/"_s};
        QTest::newRow("table edit: the row of the chosen symbol")
            << ab << u"B"_s << true << 0 << kRatio << u"2.000"_s << GearFields{u"B"_s, u"14"_s, u"31"_s, {}}
            << QStringList{u"A"_s, u"B"_s};
        QTest::newRow("table edit: one symbol twice, the last row")
            << aa << u"A"_s << true << 0 << kInput << u"17"_s << GearFields{u"A"_s, u"16"_s, u"32"_s, {}}
            << QStringList{u"A"_s, u"A"_s};
        QTest::newRow("combo: one symbol twice, the first row")
            << aa << QString() << true << -1 << 0 << u"A"_s << GearFields{u"A"_s, u"15"_s, u"30"_s, u"2.0"_s}
            << QStringList{u"A"_s, u"A"_s};
        QTest::newRow("combo: a symbol not in the table changes nothing")
            << ab << u"A"_s << true << -1 << 0 << u"C"_s << GearFields{u"A"_s, u"99"_s, u"98"_s, {}}
            << QStringList{u"A"_s, u"B"_s};
        QTest::newRow("table edit: no symbol left clears the choice, keeps the fields")
            << QStringList{u"B/14/31"_s} << u"B"_s << true << 0 << kSymbol << QString()
            << GearFields{QString(), u"99"_s, u"98"_s, {}} << QStringList();
        // "Gone" is not in the table. The edit takes the first row with a symbol (A, 15/30) and
        // skips the empty row 1.
        QTest::newRow("table edit: the chosen symbol renamed, the first row with a symbol")
            << QStringList{QString(), u"A/15/30"_s, u"B/14/31"_s} << u"Gone"_s << true << 2 << kRatio
            << u"2.2"_s << GearFields{u"A"_s, u"15"_s, u"30"_s, {}} << QStringList{u"A"_s, u"B"_s};
        QTest::newRow("table edit: no symbol chosen never takes an empty row")
            << QStringList{QString(), u"A/15/30"_s} << QString() << true << 1 << kRatio << u"2.0"_s
            << GearFields{u"A"_s, u"15"_s, u"30"_s, u"2.0"_s} << QStringList{u"A"_s};
        QTest::newRow("table edit with symbols off keeps typed teeth")
            << ab << u"B"_s << false << 1 << kInput << u"13"_s << GearFields{u"B"_s, u"99"_s, u"98"_s, {}}
            << QStringList{u"A"_s, u"B"_s};
    }
    void symbolRules()
    {
        QFETCH(QStringList, table);
        QFETCH(QString, symbol);
        QFETCH(bool, symbolsOn);
        QFETCH(int, editRow);
        QFETCH(int, editColumn);
        QFETCH(QString, text);
        QFETCH(GearFields, fields);
        QFETCH(QStringList, choices);
        Store s;
        s.Load("[gearing]\nsymbol_first_gear=" + symbol.toUtf8() +
               ";\ninput_first_gear=99;\noutput_first_gear=98;\n" + SymbolSection(table));
        GearingSetup& g = s.Gearing();
        // The loaded text has no symbol flag, so it opens with symbols off; the flag is switched
        // only now, after the typed 99/98 were read.
        g.SetUseSymbols(symbolsOn);
        if (editRow < 0)
            g.ChooseSymbol(0, text);
        else
            g.SetSymbolCell(0, editRow, SymbolColumn(editColumn), text);
        QCOMPARE(g.Gear(0), fields);
        QCOMPARE(g.SymbolChoices(0), choices);
    }

    // Every edit reaches the page; all but the rpm and the low limit mark the setup changed.
    void editsMarkTheSetupChanged_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("marks");
        QTest::newRow("countershaft") << int(Text::Countershaft) << true;
        QTest::newRow("circumference") << int(Text::Circumference) << true;
        QTest::newRow("speed unit") << int(Text::SpeedUnit) << true;
        QTest::newRow("sprocket range") << int(Text::FrontMaxCogs) << true;
        QTest::newRow("rpm only recomputes") << int(Text::Rpm) << false;
        QTest::newRow("low limit only recomputes") << int(Text::LowLimit) << false;
    }
    void editsMarkTheSetupChanged()
    {
        QFETCH(int, field);
        QFETCH(bool, marks);
        Store s;
        GearingSetup& g = s.Gearing();
        // Counts FieldsEdited emissions, so each data row checks that the page hears about every
        // edit.
        QSignalSpy edited(&g, &GearingSetup::FieldsEdited);
        // Every field starts with a value other than "12345", so this is always a real edit.
        g.SetValue(Text(field), u"12345"_s);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(s.store.IsSetupDirty(), marks);
        QCOMPARE(s.store.IsCategoryDirty(SetupCategoryId::Gearing), marks);
        // Setting the same text again is no edit.
        g.SetValue(Text(field), u"12345"_s);
        QCOMPARE(edited.count(), 1);
    }

    // A pair from the gear ratio window goes to the fields of the drive in use.
    void finalDriveFollowsTheDriveType()
    {
        Store s;
        GearingSetup& g = s.Gearing();
        g.SetFinalDrive(u"14"_s, u"42"_s);
        g.SetShaftDrive(true);
        g.SetFinalDrive(u"11"_s, u"33"_s);
        QCOMPARE(g.Value(Text::Countershaft), u"14"_s);
        QCOMPARE(g.Value(Text::RearSprocket), u"42"_s);
        QCOMPARE(g.Value(Text::ShaftInput), u"11"_s);
        QCOMPARE(g.Value(Text::ShaftOutput), u"33"_s);
        QVERIFY(s.store.IsSetupDirty());
    }

    // Countershaft 15, rear 45, primary 30/60, first gear 14/36, 1880 mm, 10000 rpm:
    // S = 10000 / 2 / 3 × 1880 / 1000000 × 60 = 188 km/h at ratio 1; first gear 188 × 14 / 36 = 73.11.
    // With miles the file's 1880 mm is shown as 74.016 in, which is 1880.006 mm: 188.0006 / 1.609
    // × 14 / 36 = 45.44 mph.
    void speedsFromTheSetup_data()
    {
        QTest::addColumn<QString>("distanceUnit");
        QTest::addColumn<QString>("speedUnit");
        QTest::addColumn<QString>("firstGear");
        QTest::addColumn<double>("speedPerRpm");
        // 0.0188 is 188 km/h ÷ 10000 rpm.
        QTest::newRow("km/h") << u"metres"_s << u"km/h"_s << u"73.11 km/h"_s << 0.0188;
        // 74.016 in × 25.4 = 1880.0064 mm, which gives 0.018800064 per rpm before dividing by
        // 1.609 for miles.
        QTest::newRow("mph with inches") << u"miles"_s << u"mph"_s << u"45.44 mph"_s << 0.0188000640 / 1.609;
    }
    void speedsFromTheSetup()
    {
        QFETCH(QString, distanceUnit);
        QFETCH(QString, speedUnit);
        QFETCH(QString, firstGear);
        QFETCH(double, speedPerRpm);
        Store s;
        s.store.SetDistanceUnit(distanceUnit);
        s.Load("[gearing]\ncountershaft=15;\nrear_sprocket=45;\nprimary_drive_input=30;\n"
               "primary_drive_output=60;\ninput_first_gear=14;\noutput_first_gear=36;\n"
               "tire_circumference=1880;\nrpm=10000;\nspeed_unit=" +
               speedUnit.toUtf8() + ";\n");
        // The distance unit is passed again because the inputs convert the shown inches back to
        // millimetres.
        const GearingInputs in = GearingInputsFrom(s.Gearing(), distanceUnit);
        const GearingResult result = CalcNewSpeeds(in, DynoCurve());
        QCOMPARE(result.rows[0].speed, firstGear);
        // The final ratio is 45 ÷ 15 = 3, written with three decimals.
        QCOMPARE(result.finalRatio, u"3.000"_s);

        // The chart takes the same ratios at full precision: 0.0188 × 14 / 36 × 6000 = 43.867 km/h,
        // where the shown 2.571 would give 43.874.
        const PowerChartInputs chart = PowerChartInputsFrom(s.Gearing(), distanceUnit, true, true);
        // Compared within 1e-9, so any rounding to the shown ratio text would fail.
        QVERIFY(qAbs(SpeedPerRpm(chart) - speedPerRpm) < 1e-9);
        const QList<GearSeries> series =
            PowerChartSeries(chart, DynoCurve({{u"6000"_s, u"40"_s}, {u"9000"_s, u"55"_s}}));
        // Only first gear has teeth in the loaded text, so one series is expected.
        QCOMPARE(series.size(), 1);
        // The first point's speed is taken at the curve's first rpm, 6000.
        QVERIFY(qAbs(series[0].line[0].x() - speedPerRpm * 6000 * 14 / 36) < 1e-9);
    }

    // With "Enter ratios" a typed ratio wins; a ratio field without a number falls back to the teeth.
    void typedRatiosReachTheCalculation()
    {
        Store s;
        s.Load("[gearing]\ncountershaft=15;\nrear_sprocket=45;\nprimary_drive_input=30;\n"
               "primary_drive_output=60;\ninput_first_gear=14;\noutput_first_gear=36;\n"
               "input_second_gear=17;\noutput_second_gear=32;\ntire_circumference=1880;\nrpm=10000;\n"
               "enter_ratios=true;\nratio_first_gear=2.5;\nratio_second_gear=tall;\n");
        const GearingResult result = CalcNewSpeeds(GearingInputsFrom(s.Gearing(), u"metres"_s), DynoCurve());
        // 188 / 2.5 = 75.20; 188 × 17 / 32 = 99.875 → 99.88
        QCOMPARE(result.rows[0].speed, u"75.20 km/h"_s);
        QCOMPARE(result.rows[1].speed, u"99.88 km/h"_s);
        const PowerChartInputs chart = PowerChartInputsFrom(s.Gearing(), u"metres"_s, true, false);
        // The chart keeps the typed ratio text as it is.
        QCOMPARE(chart.gearRatio[0], u"2.5"_s);
        // The non-numeric "tall" falls back to the teeth, 32 ÷ 17, at full precision rather than
        // rounded.
        QCOMPARE(TextToFloat(chart.gearRatio[1]), 32.0 / 17.0);
    }
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestGearingSetup)
#include "tst_gearingsetup.moc"
