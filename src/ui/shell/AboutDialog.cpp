/*
 * Builds the about dialog as a column of labels: the program name, version with build flags, the
 * operating system line, the memory line and the licence note, closed by an OK button. SystemText
 * and MemoryText are static and need no dialog instance.
 */
#include "ui/shell/AboutDialog.h"

#include "core/foundation/Translate.h"
#include "core/foundation/VersionInfo.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QVBoxLayout>

namespace pw {

QString AboutDialog::SystemText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ') +
           QSysInfo::kernelVersion() + QLatin1Char(')');
}

QString AboutDialog::MemoryText()
{
    // The physical memory as the kernel reports it; other systems show nothing rather than a guess.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return {};
    // The pattern is compiled once per process and captures the number on the MemTotal line, which
    // is given in kB.
    static const QRegularExpression re(QStringLiteral("MemTotal:\\s+(\\d+)\\s+kB"));
    const auto m = re.match(QString::fromLatin1(meminfo.readAll()));
    if (!m.hasMatch())
        return {};
    // kB to MB by integer division: 16384000 kB gives 16000 MB, which the English locale prints
    // with group separators as "16,000".
    const qint64 mb = m.captured(1).toLongLong() / 1024;
    QLocale english(QLocale::English);
    QString system = QSysInfo::kernelType(); // "linux": the system, as the caption names it
    if (!system.isEmpty())
        system[0] = system[0].toUpper();
    return Fmt(Tr("Memory available to %s:"), {system}) + QLatin1Char(' ') + english.toString(mb) +
           QStringLiteral(" MB");
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Tr("About Pacewright"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("<h2>Pacewright</h2>"), this);
    layout->addWidget(name);
    for (const QString& line :
         {VersionText() + QLatin1Char(' ') + BuildFlagsText(), SystemText(), MemoryText(),
          Tr("Free software under the GNU General Public License, version 3 or later.")}) {
        auto* label = new QLabel(line, this);
        // Plain text keeps system strings from being read as rich text; only the name label above
        // uses HTML. An empty memory line still adds an empty label.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace pw
