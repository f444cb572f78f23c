/*
 * Offers three named looks, all drawn by Qt's Fusion style, and switches the whole application
 * between them. Two supply a palette of their own, and the third uses Fusion's standard palette.
 * ApplyVisualStyle sets style and palette together, then records the name in a file-level variable
 * that ActiveVisualStyle reads back. Until a name has been applied, the active style reads as
 * Fusion.
 */
#include "ui/shell/VisualStyles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace pw {

namespace {

// Stays empty until the first successful ApplyVisualStyle; refused names never reach it.
QString gActive;

// Light palette; roles not set here keep the values of a default-constructed QPalette, and
// disabled colours are given for text, button text and window text.
QPalette IcebergClassico()
{
    QPalette p;
    const QColor window(232, 240, 247), base(255, 255, 255), text(20, 33, 46), accent(44, 110, 170);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(240, 245, 250));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(220, 231, 241));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 150, 160));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 150, 160));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 150, 160));
    return p;
}

// A dark palette for night sessions and bright sun on glossy screens alike.
QPalette Carbon()
{
    QPalette p;
    const QColor window(45, 48, 52), base(30, 32, 35), text(232, 232, 232), accent(255, 152, 0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // AlternateBase equals Window, so alternating rows in views take the window tone against the
    // darker Base.
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(60, 64, 68));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    return p;
}

} // namespace

QStringList VisualStyleNames()
{
    return {QStringLiteral("Iceberg Classico"), QStringLiteral("Carbon"), QStringLiteral("Fusion")};
}

bool ApplyVisualStyle(const QString& name)
{
    // An unknown name is refused before anything changes, so style, palette and the recorded name
    // stay as they were.
    if (!VisualStyleNames().contains(name))
        return false;
    // Fusion is set for every choice, and the name only picks the palette; QApplication takes
    // ownership of the created style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (name == QLatin1String("Iceberg Classico"))
        QApplication::setPalette(IcebergClassico());
    else if (name == QLatin1String("Carbon"))
        QApplication::setPalette(Carbon());
    else
        QApplication::setPalette(QApplication::style()->standardPalette());
    gActive = name;
    return true;
}

QString ActiveVisualStyle()
{
    return gActive.isEmpty() ? QStringLiteral("Fusion") : gActive;
}

} // namespace pw
