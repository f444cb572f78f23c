// "About Pacewright": version, operating system and memory.
#pragma once

#include <QDialog>

namespace pw {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    // "Memory available to <system>: 16,000 MB" from the machine's physical memory; empty when unknown.
    static QString MemoryText();
    static QString SystemText();
};

} // namespace pw
