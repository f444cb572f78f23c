// The fuel calculator's form: the worked race and tank examples typed into it, the per-cent edit and
// the slider, the total that stays without a consumption, and the inputs remembered in the settings.
#include "core/calculators/FuelAmountCalcForm.h"
#include "core/foundation/Settings.h"

#include <QLocale>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;
using Input = FuelAmountCalcForm::Input;

namespace {

// Dry 2.0 and wet 1.6 a lap, a quarter wet, 20 race laps, 2 extra, 1.5 left after the race.
void TypeWorkedRace(FuelAmountCalcForm& form)
{
    form.Prepare(u"Assen"_s, u"2.0"_s, u"1.6"_s, VolumeUnit::Litres);
    form.SetWetPosition(25);
    form.SetText(Input::RaceLaps, u"20"_s);
    form.SetText(Input::ExtraLaps, u"2"_s);
    form.SetText(Input::RequiredAfterRace, u"1.5"_s);
}

} // namespace

class TestFuelAmountCalcForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    void raceFuel_data()
    {
        QTest::addColumn<QString>("premix");
        QTest::addColumn<QString>("oil");
        QTest::addColumn<QString>("gasoline");
        // 2.0 − 0.4 × 0.25 = 1.9 a lap; 1.5 + 22 × 1.9 = 43.3; 2 % of it is 0.866 oil
        QTest::newRow("premix 2 %") << u"2"_s << u"0.866"_s << u"42.434"_s;
        QTest::newRow("no premix ratio") << QString() << QString() << QString();
        QTest::newRow("premix not a number") << u"2x"_s << QString() << QString();
    }
    void raceFuel()
    {
        QFETCH(QString, premix);
        QFETCH(QString, oil);
        QFETCH(QString, gasoline);
        FuelAmountCalcForm form;
        TypeWorkedRace(form);
        form.SetText(Input::PremixPercent, premix);
        QCOMPARE(form.TrackName(), u"Assen"_s);
        QCOMPARE(form.ApproxPerLap(), u"1.9000"_s);
        QCOMPARE(form.Text(Input::WetPercent), u"25"_s);
        QCOMPARE(form.TotalFuel(), u"43.300"_s);
        QCOMPARE(form.Oil(), oil);
        QCOMPARE(form.Gasoline(), gasoline);
    }

    // The per-cent edit moves the slider when it holds a whole number; anything else stays as typed
    // (an emptied edit must not jump back while a new number is typed).
    void wetPercentEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("approx");
        // 2.0 − 0.4 × 0.5 = 1.8
        QTest::newRow("half wet") << u"50"_s << 50 << u"50"_s << u"1.8000"_s;
        QTest::newRow("above 100 clamps") << u"150"_s << 100 << u"100"_s << u"1.6000"_s;
        QTest::newRow("below 0 clamps") << u"-5"_s << 0 << u"0"_s << u"2.0000"_s;
        QTest::newRow("emptied") << QString() << 25 << QString() << u"1.9000"_s;
        QTest::newRow("not a whole number") << u"33.3"_s << 25 << u"33.3"_s << u"1.9000"_s;
    }
    void wetPercentEdit()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, shown);
        QFETCH(QString, approx);
        FuelAmountCalcForm form;
        TypeWorkedRace(form);
        form.SetText(Input::WetPercent, typed);
        QCOMPARE(form.WetPosition(), position);
        QCOMPARE(form.Text(Input::WetPercent), shown);
        QCOMPARE(form.ApproxPerLap(), approx);
    }

    // Without the track's consumption the per-cent edit keeps its text, the reserve alone is the total,
    // and without a reserve either the last total stays.
    void totalWithoutConsumption()
    {
        FuelAmountCalcForm form;
        QCOMPARE(form.Text(Input::WetPercent), u"100"_s);
        TypeWorkedRace(form);
        form.Prepare(u"Unknown"_s, QString(), u"1.6"_s, VolumeUnit::Litres);
        QCOMPARE(form.ApproxPerLap(), QString());
        QCOMPARE(form.Text(Input::WetPercent), u"25"_s);
        QCOMPARE(form.TotalFuel(), u"1.500"_s);
        form.SetText(Input::RequiredAfterRace, QString());
        QCOMPARE(form.TotalFuel(), u"1.500"_s);
        form.SetWetPosition(60);
        QCOMPARE(form.Text(Input::WetPercent), u"25"_s);
        form.SetText(Input::WetPerLap, u"abc"_s);
        QCOMPARE(form.TotalFuel(), u"1.500"_s);
    }

    // Figures too large to show leave the fields empty or as they were, never "inf" or "nan".
    void hugeInputsShowNoFigure()
    {
        FuelAmountCalcForm form;
        TypeWorkedRace(form);
        form.SetText(Input::RaceLaps, u"1e300"_s);
        QCOMPARE(form.TotalFuel(), u"43.300"_s);
        form.SetText(Input::FullTank, u"1e300"_s);
        form.SetText(Input::EmptyTank, u"2"_s);
        form.SetText(Input::FuelDensity, u"0.74"_s);
        QCOMPARE(form.RemainingFuel(), QString());
    }

    void remainingFuel_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("density");
        QTest::addColumn<QString>("remaining");
        // (9.5 − 2.3) / 0.74 = 9.7297
        QTest::newRow("worked example") << u"9.5"_s << u"2.3"_s << u"0.74"_s << u"9.730"_s;
        QTest::newRow("no density") << u"9.5"_s << u"2.3"_s << QString() << u"0.000"_s;
        QTest::newRow("empty tank heavier") << u"2.0"_s << u"2.3"_s << u"0.74"_s << u"0.000"_s;
    }
    void remainingFuel()
    {
        QFETCH(QString, full);
        QFETCH(QString, empty);
        QFETCH(QString, density);
        QFETCH(QString, remaining);
        FuelAmountCalcForm form;
        form.SetText(Input::FullTank, full);
        form.SetText(Input::EmptyTank, empty);
        form.SetText(Input::FuelDensity, density);
        QCOMPARE(form.RemainingFuel(), remaining);
    }

    // Five inputs survive a restart; an empty setting keeps the calculator's own text.
    void rememberedInputs()
    {
        Settings s;
        s.mFuelCalcExtraLaps = u"3"_s;
        s.mFuelCalcAmountRequired = u"1.5"_s;
        s.mFuelCalcPremixPercent = u"2.5"_s;
        s.mFuelCalcWeightEmptyTank = QString();
        s.mFuelCalcFuelDensity = u"0.745"_s;
        FuelAmountCalcForm form;
        form.SetText(Input::EmptyTank, u"2.1"_s);
        form.Load(s);
        QCOMPARE(form.Text(Input::ExtraLaps), u"3"_s);
        QCOMPARE(form.Text(Input::RequiredAfterRace), u"1.5"_s);
        QCOMPARE(form.Text(Input::PremixPercent), u"2.5"_s);
        QCOMPARE(form.Text(Input::EmptyTank), u"2.1"_s);
        QCOMPARE(form.Text(Input::FuelDensity), u"0.745"_s);
        QCOMPARE(form.TotalFuel(), u"1.500"_s);

        Settings stored = s;
        QVERIFY(form.Store(stored));
        QCOMPARE(stored.mFuelCalcWeightEmptyTank, u"2.1"_s);
        QVERIFY(!form.Store(stored));
        // Inputs that are not remembered leave the settings as they are.
        form.SetText(Input::RaceLaps, u"30"_s);
        form.SetText(Input::FullTank, u"8"_s);
        QVERIFY(!form.Store(stored));
        form.SetText(Input::ExtraLaps, QString());
        QVERIFY(form.Store(stored));
        QCOMPARE(stored.mFuelCalcExtraLaps, QString());
    }
};

QTEST_GUILESS_MAIN(TestFuelAmountCalcForm)
#include "tst_fuelamountcalcform.moc"
