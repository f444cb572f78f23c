// The "Fuel Amount Calculator" window driven through its fields, slider and buttons: the worked race
// and tank examples, the per-cent edit and the slider, "Use this" on both pages, the unit captions, and
// the remembered inputs written once when the window closes after a change.
#include "core/foundation/Settings.h"
#include "ui/calculators/FuelAmountCalcDialog.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace pw;
using namespace Qt::StringLiterals;
using Input = FuelAmountCalcForm::Input;

namespace {

struct Fixture {
    Settings settings;
    int writes = 0;
    std::unique_ptr<FuelAmountCalcDialog> dialog;

    explicit Fixture(const QString& volumeUnit = u"litres"_s)
    {
        settings.mFuelCalcFuelDensity = u"0.74"_s;
        dialog = std::make_unique<FuelAmountCalcDialog>(settings, [this] { ++writes; });
        // Dry 2.0 and wet 1.6 a lap.
        dialog->Prepare(u"Assen"_s, u"2.0"_s, u"1.6"_s, volumeUnit);
    }

    void Type(Input input, const QString& text)
    {
        QLineEdit* edit = dialog->Edit(input);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A quarter wet, 20 race laps, 2 extra, 1.5 left after the race.
    void TypeWorkedRace()
    {
        dialog->WetSlider()->setValue(25);
        Type(Input::RaceLaps, u"20"_s);
        Type(Input::ExtraLaps, u"2"_s);
        Type(Input::RequiredAfterRace, u"1.5"_s);
    }

    QStringList UnitTexts() const
    {
        QStringList texts;
        for (const QLabel* label : dialog->UnitLabels())
            texts << label->text();
        texts.removeDuplicates();
        texts.sort();
        return texts;
    }
};

} // namespace

class TestFuelAmountCalcDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    // 2.0 − 0.4 × 0.25 = 1.9 a lap; 1.5 + 22 × 1.9 = 43.3; premix 2 %: oil 0.866, gasoline 42.434.
    void workedRace()
    {
        Fixture f;
        QCOMPARE(f.dialog->windowTitle(), u"Fuel Amount Calculator"_s);
        QCOMPARE(f.dialog->TrackLabel()->text(), u"Assen"_s);
        QCOMPARE(f.dialog->Edit(Input::DryPerLap)->text(), u"2.0"_s);
        QCOMPARE(f.dialog->Edit(Input::WetPerLap)->text(), u"1.6"_s);
        f.TypeWorkedRace();
        QCOMPARE(f.dialog->Edit(Input::WetPercent)->text(), u"25"_s);
        QCOMPARE(f.dialog->ApproxField()->text(), u"1.9000"_s);
        QCOMPARE(f.dialog->TotalField()->text(), u"43.300"_s);
        QCOMPARE(f.dialog->OilField()->text(), QString());
        f.Type(Input::PremixPercent, u"2"_s);
        QCOMPARE(f.dialog->OilField()->text(), u"0.866"_s);
        QCOMPARE(f.dialog->GasolineField()->text(), u"42.434"_s);
        QCOMPARE(f.dialog->ApproxConsumptionPerLap(), u"1.9000"_s);
        QCOMPARE(f.dialog->RequiredAfterRace(), u"1.5"_s);
    }

    // A whole number in the per-cent edit moves the slider; the slider's own moves show in the edit.
    void wetPercentAndSlider_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("approx");
        // 2.0 − 0.4 × 0.5 = 1.8
        QTest::newRow("half wet") << u"50"_s << 50 << u"50"_s << u"1.8000"_s;
        QTest::newRow("beyond 100") << u"150"_s << 100 << u"100"_s << u"1.6000"_s;
        QTest::newRow("not a whole number") << u"12.5"_s << 12 << u"12.5"_s << u"1.9520"_s;
    }
    void wetPercentAndSlider()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, shown);
        QFETCH(QString, approx);
        Fixture f;
        QCOMPARE(f.dialog->WetSlider()->value(), 100);
        QCOMPARE(f.dialog->ApproxField()->text(), u"1.6000"_s);
        f.Type(Input::WetPercent, typed);
        QCOMPARE(f.dialog->WetSlider()->value(), position);
        QCOMPARE(f.dialog->Edit(Input::WetPercent)->text(), shown);
        QCOMPARE(f.dialog->ApproxField()->text(), approx);
        f.dialog->WetSlider()->setValue(0);
        QCOMPARE(f.dialog->Edit(Input::WetPercent)->text(), u"0"_s);
        QCOMPARE(f.dialog->ApproxField()->text(), u"2.0000"_s);
    }

    void useTheTotal()
    {
        Fixture f;
        f.TypeWorkedRace();
        QSignalSpy used(f.dialog.get(), &FuelAmountCalcDialog::TotalFuelUsed);
        QSignalSpy remaining(f.dialog.get(), &FuelAmountCalcDialog::RemainingFuelUsed);
        f.dialog->UseTotalButton()->click();
        QCOMPARE(used.count(), 1);
        QCOMPARE(used.at(0).at(0).toString(), u"43.300"_s);
        QCOMPARE(remaining.count(), 0);
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    }

    // (9.5 − 2.3) / 0.74 = 9.730, the density remembered from the settings.
    void useTheRemainingFuel()
    {
        Fixture f;
        f.dialog->ShowPage(FuelCalcPage::AfterSession);
        QCOMPARE(f.dialog->Pages()->currentIndex(), 1);
        QCOMPARE(f.dialog->Edit(Input::FuelDensity)->text(), u"0.74"_s);
        f.Type(Input::FullTank, u"9.5"_s);
        f.Type(Input::EmptyTank, u"2.3"_s);
        QCOMPARE(f.dialog->RemainingField()->text(), u"9.730"_s);
        QSignalSpy used(f.dialog.get(), &FuelAmountCalcDialog::RemainingFuelUsed);
        f.dialog->UseRemainingButton()->click();
        QCOMPARE(used.count(), 1);
        QCOMPARE(used.at(0).at(0).toString(), u"9.730"_s);
    }

    void unitCaptions_data()
    {
        QTest::addColumn<QString>("volumeUnit");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("litres") << u"litres"_s << QStringList{u"kg"_s, u"kg/litre"_s, u"litres"_s};
        QTest::newRow("US gallons") << u"gallons (US)"_s
                                    << QStringList{u"Gallons/lap"_s, u"gallons"_s, u"lbs"_s, u"lbs/gallon"_s};
        QTest::newRow("imperial gallons")
            << u"gallons (Imperial)"_s
            << QStringList{u"Gallons/lap"_s, u"gallons"_s, u"lbs"_s, u"lbs/gallon"_s};
    }
    void unitCaptions()
    {
        QFETCH(QString, volumeUnit);
        QFETCH(QStringList, captions);
        Fixture f(volumeUnit);
        QCOMPARE(f.UnitTexts(), captions);
    }

    // The five remembered inputs are written once when the window closes after one of them changed;
    // the other inputs are no settings.
    void rememberedInputsWrittenOnClose()
    {
        Fixture f;
        f.Type(Input::RaceLaps, u"20"_s);
        f.Type(Input::FullTank, u"9"_s);
        f.dialog->reject();
        QCOMPARE(f.writes, 0);

        f.Type(Input::ExtraLaps, u"3"_s);
        f.Type(Input::RequiredAfterRace, u"2"_s);
        f.Type(Input::PremixPercent, u"4"_s);
        f.Type(Input::EmptyTank, u"2.2"_s);
        f.Type(Input::FuelDensity, u"0.75"_s);
        QCOMPARE(f.writes, 0);
        f.dialog->UseTotalButton()->click();
        QCOMPARE(f.writes, 1);
        QCOMPARE(f.settings.mFuelCalcExtraLaps, u"3"_s);
        QCOMPARE(f.settings.mFuelCalcAmountRequired, u"2"_s);
        QCOMPARE(f.settings.mFuelCalcPremixPercent, u"4"_s);
        QCOMPARE(f.settings.mFuelCalcWeightEmptyTank, u"2.2"_s);
        QCOMPARE(f.settings.mFuelCalcFuelDensity, u"0.75"_s);

        // A window made at the next start shows them.
        FuelAmountCalcDialog next(f.settings, [] {});
        QCOMPARE(next.Edit(Input::ExtraLaps)->text(), u"3"_s);
        QCOMPARE(next.Edit(Input::EmptyTank)->text(), u"2.2"_s);
    }

    // Figures too large to show are left out, never shown as "inf" or "nan".
    void hugeInputsShowNoFigure()
    {
        Fixture f;
        f.TypeWorkedRace();
        f.Type(Input::RaceLaps, u"1e300"_s);
        f.Type(Input::PremixPercent, u"2"_s);
        f.Type(Input::FullTank, u"1e300"_s);
        for (const QLineEdit* field : {f.dialog->ApproxField(), f.dialog->TotalField(), f.dialog->OilField(),
                                       f.dialog->GasolineField(), f.dialog->RemainingField()}) {
            QVERIFY2(!field->text().contains(u"inf"_s, Qt::CaseInsensitive) &&
                         !field->text().contains(u"nan"_s, Qt::CaseInsensitive),
                     qPrintable(field->text()));
        }
        // The last total that could be shown was typed on the way, at 1e3 laps: 1.5 + 1002 × 1.9.
        QCOMPARE(f.dialog->TotalField()->text(), u"1905.300"_s);
        QCOMPARE(f.dialog->RemainingField()->text(), QString());
    }

    // Taken as a picture for a look, and no larger than a 1366 × 768 screen.
    void fitsASmallScreen()
    {
        Fixture f;
        f.TypeWorkedRace();
        f.Type(Input::PremixPercent, u"2"_s);
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        QVERIFY(f.dialog->width() <= 1366 && f.dialog->height() <= 700);
        const QString dir = QDir::tempPath();
        QVERIFY(f.dialog->grab().save(dir + u"/pacewright-fuelcalc.png"_s));
        f.dialog->ShowPage(FuelCalcPage::AfterSession);
        QVERIFY(f.dialog->grab().save(dir + u"/pacewright-fuelcalc-after.png"_s));
        f.dialog->hide();
    }
};

QTEST_MAIN(TestFuelAmountCalcDialog)
#include "tst_fuelamountcalcdialog.moc"
