// The options of the spoken lap times in the settings file: written and read back, the defaults of a
// file from before them, values a hand may have edited, and the voice picked from the engine's voices.
#include "Fakes.h"
#include "core/foundation/Settings.h"
#include "core/foundation/TagParser.h"
#include "core/speech/AnnouncerOptions.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Lets AnnouncerOptions serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(pw::AnnouncerOptions)

namespace {

// The same value is handed to every read and write, so written and read settings agree on it.
constexpr double kToday = 45'000.0;

// Parses settings text held in memory, without a file, and turns the resulting Settings into
// options.
AnnouncerOptions ReadText(const QByteArray& text)
{
    TTxtParser parser;
    parser.OpenText(text);
    Settings s;
    s.Read(parser, kToday);
    return AnnouncerOptions::FromSettings(s);
}

} // namespace

class TestAnnouncerOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<AnnouncerOptions>("options");
        // Each field differs from its default. Rate -100 and volume 0 are the lower ends of their
        // ranges, so clamping must leave them as they are.
        AnnouncerOptions on;
        on.enabled = true;
        on.drivers = {true, false, true, false};
        on.say = {false, true, false, true};
        on.voice = u"Kal; slow"_s;
        on.rate = -100;
        on.volume = 0;
        QTest::newRow("every value away from its default") << on;
        AnnouncerOptions none;
        // Every driver and every spoken item is switched off, to show that all-false lists survive
        // the file.
        none.drivers = {false, false, false, false};
        none.say = {false, false, false, false};
        QTest::newRow("no driver and nothing to say") << none;
        QTest::newRow("defaults") << AnnouncerOptions{};
    }
    void roundTrip()
    {
        QFETCH(AnnouncerOptions, options);
        // The directory and the ini inside it are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString ini = dir.filePath(Settings::FileName());
        Settings written;
        options.ApplyTo(written);
        written.WriteIniFile(ini, kToday);
        test::StrictSink sink;
        Settings read;
        read.ReadSettings(ini, kToday, &sink);
        // Passes only if the options read back from the file equal the ones written.
        QCOMPARE(AnnouncerOptions::FromSettings(read), options);
    }

    void fileWithoutTheKeysKeepsTheDefaults()
    {
        // This is a file with a general section and no speech section at all.
        const AnnouncerOptions o = ReadText("[general]\r\ninclude_pitlaps=true;\r\n");
        QCOMPARE(o, AnnouncerOptions{});
        QVERIFY(!o.enabled);
        // Driver 4 is announced by default, like the others.
        QVERIFY(o.AnnouncesDriver(4));
        QVERIFY(o.say.lapTime && o.say.difference && o.say.gap && o.say.lapsRemaining);
        // The default rate 0 reaches the engine as 0.0, and the default volume 100 as 1.0.
        QCOMPARE(o.EngineRate(), 0.0);
        QCOMPARE(o.EngineVolume(), 1.0);
    }

    void handEditedValues_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("driver2");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("volume");
        QTest::newRow("false switches off")
            << QByteArray("announce=true;\r\ndriver2=false;") << true << false << 0 << 100;
        // Only true and false count as flags, so "yes" and "0" leave enabled off and driver 2 on.
        QTest::newRow("a flag that is neither keeps the default")
            << QByteArray("announce=yes;\r\ndriver2=0;") << false << true << 0 << 100;
        // -250 becomes -100 and 140 becomes 100.
        QTest::newRow("rate and volume out of range are the nearest")
            << QByteArray("rate=-250;\r\nvolume=140;") << false << true << -100 << 100;
        // Text that is no number, or nothing at all, leaves rate 0 and volume 100.
        QTest::newRow("rate and volume that are no numbers keep the defaults")
            << QByteArray("rate=fast;\r\nvolume=;") << false << true << 0 << 100;
    }
    void handEditedValues()
    {
        QFETCH(QByteArray, lines);
        QFETCH(bool, enabled);
        QFETCH(bool, driver2);
        QFETCH(int, rate);
        QFETCH(int, volume);
        // Each row's lines are placed under a speech section, with the CRLF endings the settings
        // file uses.
        const AnnouncerOptions o = ReadText("[speech]\r\n" + lines + "\r\n");
        QCOMPARE(o.enabled, enabled);
        QCOMPARE(o.AnnouncesDriver(2), driver2);
        QCOMPARE(o.rate, rate);
        QCOMPARE(o.volume, volume);
    }

    void driversOutsideOneToFourAreNeverAnnounced()
    {
        // Even the defaults, which announce drivers 1 to 4, refuse 0 and 5.
        const AnnouncerOptions o;
        QVERIFY(!o.AnnouncesDriver(0));
        QVERIFY(!o.AnnouncesDriver(5));
    }

    void rangesOnTheWayToTheEngine()
    {
        AnnouncerOptions o;
        // Out-of-range values set directly are clamped on both paths. Rate 250 gives engine rate
        // 1.0 and a stored 100; volume -3 gives engine volume 0.0 and a stored 0.
        o.rate = 250;
        o.volume = -3;
        QCOMPARE(o.EngineRate(), 1.0);
        QCOMPARE(o.EngineVolume(), 0.0);
        Settings s;
        o.ApplyTo(s);
        QCOMPARE(s.mSpeechRate, 100);
        QCOMPARE(s.mSpeechVolume, 0);
    }

    void chosenVoice_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("voice");
        QTest::newRow("the chosen voice while the engine has it") << u"kal"_s << u"de"_s << u"kal"_s;
        // "gone" is not in the list, so the first German voice in list order is taken: anna of
        // de_DE, ahead of max of de_AT.
        QTest::newRow("a voice gone: the first of the language") << u"gone"_s << u"de"_s << u"anna"_s;
        // An empty language falls to the English voice kal.
        QTest::newRow("none chosen: English without a catalogue") << QString() << QString() << u"kal"_s;
        QTest::newRow("Norwegian finds its voice") << QString() << u"nb"_s << u"ola"_s;
        // No voice has a Finnish locale, so an empty name is returned.
        QTest::newRow("no voice of the language: the engine's own") << QString() << u"fi"_s << QString();
    }
    void chosenVoice()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, language);
        QFETCH(QString, voice);
        // Rows match on the language part of each locale, so "de" covers both de_DE and de_AT and
        // "nb" finds nb_NO.
        const QList<SpeechVoice> voices{
            {u"kal"_s, u"en_GB"_s}, {u"anna"_s, u"de_DE"_s}, {u"max"_s, u"de_AT"_s}, {u"ola"_s, u"nb_NO"_s}};
        QCOMPARE(ChosenVoice(chosen, voices, language), voice);
    }
};

QTEST_GUILESS_MAIN(TestAnnouncerOptions)
#include "tst_announceroptions.moc"
