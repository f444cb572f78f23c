// The air density button of the session conditions, fed by weather fields typed into: the value in
// both display choices and all units, the group disabled without a value, the message for an
// unreadable field said once per change into that state, and the request to open the jetting window.
#include "Fakes.h"
#include "ui/calculators/AirDensityValueWidget.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

struct Fixture {
    test::FakePrompter prompter;
    QLineEdit temperature, pressure, humidity;
    AirDensityValueWidget widget{&prompter};

    Fixture() { widget.WatchFields(&temperature, &pressure, &humidity); }

    void Type(QLineEdit& field, const QString& text)
    {
        field.clear();
        QTest::keyClicks(&field, text);
    }
};

} // namespace

class TestAirDensityValueWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    void valueOfTheTypedWeather_data()
    {
        QTest::addColumn<QString>("temperatureUnit");
        QTest::addColumn<QString>("pressureUnit");
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("humidity");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("value");
        // es(20) = 23.37 hPa; ρ = 11.69 × 100 / (461.4964 × 293.15) + 1001.56 × 100 / (287.0531 × 293.15)
        QTest::newRow("RAD, 20 °C, 1013.25 mbar, 50 %") << u"Celsius"_s << u"mbar"_s << false << u"20"_s
                                                        << u"1013.25"_s << u"50"_s << u"RAD"_s << u"97.87"_s;
        QTest::newRow("AD, 20 °C, 1013.25 mbar, 50 %")
            << u"Celsius"_s << u"mbar"_s << true << u"20"_s << u"1013.25"_s << u"50"_s << u"Air density"_s
            << u"1.1989"_s;
        // 68 °F is 20 °C; 29.92 in Hg is 1013.21 hPa
        QTest::newRow("AD, 68 °F, 29.92 in Hg") << u"Fahrenheit"_s << u"in Hg"_s << true << u"68"_s
                                                << u"29.92"_s << u"50"_s << u"Air density"_s << u"1.1988"_s;
        // 760 mm Hg is 1013.25 hPa; dry air at 0 °C
        QTest::newRow("RAD, 0 °C, 760 mm Hg, dry")
            << u"Celsius"_s << u"mm Hg"_s << false << u"0"_s << u"760"_s << u"0"_s << u"RAD"_s << u"105.49"_s;
        // Standard air is 100 %.
        QTest::newRow("RAD, standard air") << u"Celsius"_s << u"mbar"_s << false << u"15"_s << u"1013.25"_s
                                           << u"0"_s << u"RAD"_s << u"100.00"_s;
    }
    void valueOfTheTypedWeather()
    {
        QFETCH(QString, temperatureUnit);
        QFETCH(QString, pressureUnit);
        QFETCH(bool, useAD);
        QFETCH(QString, temperature);
        QFETCH(QString, pressure);
        QFETCH(QString, humidity);
        QFETCH(QString, title);
        QFETCH(QString, value);
        Fixture f;
        f.widget.SetUnits(temperatureUnit, pressureUnit, useAD);
        f.Type(f.temperature, temperature);
        f.Type(f.pressure, pressure);
        f.Type(f.humidity, humidity);
        QCOMPARE(f.widget.title(), title);
        QCOMPARE(f.widget.ValueText(), value);
        QVERIFY(f.widget.isEnabled());
        QVERIFY(f.prompter.asked.isEmpty());
    }

    // The display choice or the units changed in the options: the value follows without retyping.
    void unitsChangedAfterTyping()
    {
        Fixture f;
        f.Type(f.temperature, u"20"_s);
        f.Type(f.pressure, u"1013.25"_s);
        f.Type(f.humidity, u"50"_s);
        QCOMPARE(f.widget.ValueText(), u"97.87"_s);
        f.widget.SetUnits(u"Celsius"_s, u"mbar"_s, true);
        QCOMPARE(f.widget.ValueText(), u"1.1989"_s);
        QCOMPARE(f.widget.title(), u"Air density"_s);
    }

    // A missing field leaves no value and disables the group, without a message.
    void missingInput_data()
    {
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("humidity");
        QTest::newRow("humidity empty") << u"20"_s << u"1013"_s << QString();
        QTest::newRow("temperature empty") << QString() << u"1013"_s << u"50"_s;
        QTest::newRow("minus sign alone") << u"-"_s << u"1013"_s << u"50"_s;
        QTest::newRow("pressure empty") << u"20"_s << QString() << u"50"_s;
        QTest::newRow("humidity negative") << u"20"_s << u"1013"_s << u"-5"_s;
    }
    void missingInput()
    {
        QFETCH(QString, temperature);
        QFETCH(QString, pressure);
        QFETCH(QString, humidity);
        Fixture f;
        f.Type(f.temperature, u"20"_s);
        f.Type(f.pressure, u"1013.25"_s);
        f.Type(f.humidity, u"50"_s);
        QVERIFY(f.widget.isEnabled());
        f.temperature.setText(temperature);
        f.pressure.setText(pressure);
        f.humidity.setText(humidity);
        QCOMPARE(f.widget.ValueText(), QString());
        QVERIFY(!f.widget.isEnabled());
        QVERIFY(f.prompter.asked.isEmpty());
    }

    // "Not a valid value" once when a field turns unreadable, not on every key typed after; again
    // when it turns unreadable anew.
    void messageOncePerUnreadableState()
    {
        Fixture f;
        f.Type(f.pressure, u"1013.25"_s);
        f.Type(f.humidity, u"50"_s);
        f.prompter.Expect(u"Not a valid value"_s, PromptAnswer::Ok);
        QTest::keyClicks(&f.temperature, u"2o"_s); // a letter for the zero
        QCOMPARE(f.prompter.asked, QStringList{u"Not a valid value"_s});
        QTest::keyClicks(&f.temperature, u"x"_s);
        QCOMPARE(f.prompter.asked.size(), 1);
        QCOMPARE(f.widget.ValueText(), QString());
        f.Type(f.temperature, u"20"_s);
        QCOMPARE(f.widget.ValueText(), u"97.87"_s);
        QCOMPARE(f.prompter.asked.size(), 1);
        // Below absolute zero there is no air density either.
        f.prompter.Expect(u"Not a valid value"_s, PromptAnswer::Ok);
        f.Type(f.temperature, u"-300"_s);
        QCOMPARE(f.prompter.asked, (QStringList{u"Not a valid value"_s, u"Not a valid value"_s}));
        QCOMPARE(f.widget.ValueText(), QString());
    }

    // A loaded session sets the fields without typing; the value follows all the same.
    void loadedFieldsAreFollowed()
    {
        Fixture f;
        f.temperature.setText(u"20"_s);
        f.pressure.setText(u"1013,25"_s);
        f.humidity.setText(u"50"_s);
        QCOMPARE(f.widget.ValueText(), u"97.87"_s);
    }

    void buttonAsksForTheJettingWindow()
    {
        Fixture f;
        f.Type(f.temperature, u"20"_s);
        f.Type(f.pressure, u"1013.25"_s);
        f.Type(f.humidity, u"50"_s);
        QSignalSpy requested(&f.widget, &AirDensityValueWidget::JettingGuruRequested);
        f.widget.Button()->click();
        QCOMPARE(requested.count(), 1);
    }
};

QTEST_MAIN(TestAirDensityValueWidget)
#include "tst_airdensityvaluewidget.moc"
