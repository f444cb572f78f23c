// Captions of the setup pages that no category table holds: the labels around the gearing page's
// fields, the engine's choices, the jetting's single fields and the weight-distribution figures. The
// pages and the setup report both take them from here, so a report always says what a page says.
// English source texts; Tr() gives the shown form.
#pragma once

#include "core/foundation/Translate.h"

#include <QString>

namespace pw::setupcaption {

// Gearing.
inline constexpr const char* kFinalDrive = PW_TR_NOOP("Final drive");
inline constexpr const char* kShaftDrive = PW_TR_NOOP("Shaft drive");
inline constexpr const char* kCountershaft = PW_TR_NOOP("Countershaft");
inline constexpr const char* kRearSprocket = PW_TR_NOOP("Rear sprocket");
inline constexpr const char* kChain = PW_TR_NOOP("Chain");
inline constexpr const char* kRatio = PW_TR_NOOP("Ratio");
inline constexpr const char* kInput = PW_TR_NOOP("Input");
inline constexpr const char* kOutput = PW_TR_NOOP("Output");
inline constexpr const char* kPrimaryDrive = PW_TR_NOOP("Primary drive");
inline constexpr const char* kDriveTire = PW_TR_NOOP("Drive tire");
inline constexpr const char* kCircumferenceMm = PW_TR_NOOP("Drive tire circumference (mm)");
inline constexpr const char* kCircumferenceInches = PW_TR_NOOP("Drive tire circumference (in)");
inline constexpr const char* kGearBox = PW_TR_NOOP("Gear box");
inline constexpr const char* kSymbol = PW_TR_NOOP("Symbol");
inline constexpr const char* kEnterRatios = PW_TR_NOOP("Enter ratios");
inline constexpr const char* kUseGearSymbols = PW_TR_NOOP("Use gear symbols");
inline constexpr const char* kSpeedUnit = PW_TR_NOOP("Unit");
inline constexpr const char* kRpm = PW_TR_NOOP("Rpm");
inline constexpr const char* kLowLimit = PW_TR_NOOP("Low limit");
inline constexpr const char* kGearCalcMode = PW_TR_NOOP("Gear calc mode");

// Engine.
inline constexpr const char* kEngineType = PW_TR_NOOP("Engine type");
inline constexpr const char* kCylinders = PW_TR_NOOP("Cylinders");
inline constexpr const char* kCrankshafts = PW_TR_NOOP("Crankshafts");

// Jetting.
inline constexpr const char* kFuelPump = PW_TR_NOOP("Fuel pump");
inline constexpr const char* kLinkToMapping = PW_TR_NOOP("Link to mapping");

// Weight distribution.
inline constexpr const char* kWeightMode = PW_TR_NOOP("Calculation mode is based on");
inline constexpr const char* kActualWeights = PW_TR_NOOP("Actual corner weights");
inline constexpr const char* kDesiredDistribution = PW_TR_NOOP("Desired weight distribution");
inline constexpr const char* kWeight = PW_TR_NOOP("Weight");
inline constexpr const char* kPercent = PW_TR_NOOP("Percent");
inline constexpr const char* kTotalWeight = PW_TR_NOOP("Total weight");

// The head of a cylinder's column in the engine detail and jetting grids ("Cylinder 1"); column from 0.
inline QString CylinderCaption(int column)
{
    return Fmt(Tr("Cylinder %d"), {QString::number(column + 1)});
}

// The drive tire's circumference in the unit it is typed in.
inline QString CircumferenceCaption(bool inches)
{
    return Tr(inches ? kCircumferenceInches : kCircumferenceMm);
}

} // namespace pw::setupcaption
