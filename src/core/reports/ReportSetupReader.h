// The setup of a session or setup file, read for a report without a window. A report only reads, so
// the file's own vehicle type is taken (as the session report follows the session's). Nobody is there
// to answer a question: each is answered No, the answer that takes over least from the file, and told
// to the report's sink with the other notices; an error of a reader ends the read.
#pragma once

#include <QString>
#include <memory>

namespace pw {

class SetupStore;
class TTxtParser;
struct ReportContext;

class ReportSetupReader {
public:
    explicit ReportSetupReader(const ReportContext& context);
    ~ReportSetupReader();
    ReportSetupReader(const ReportSetupReader&) = delete;
    ReportSetupReader& operator=(const ReportSetupReader&) = delete;

    // The setup of the session `sessionReader` has open: its own sections, or the setup file its
    // conditions name inside the data folder. False for a session that holds no setup (one kept before
    // setups were), and, with the reason on the sink, for one whose setup could not be read.
    bool ReadSession(TTxtParser& sessionReader, const QString& sessionPath);
    // A session (".ses") or setup file (".set", a whole setup or one category's). Raises PwError when
    // the file is missing or not of these kinds, holds no setup, or a reader reports an error.
    void ReadFile(const QString& path);

    const SetupStore& Setup() const;

private:
    class Prompter;
    struct Parts;
    std::unique_ptr<Parts> mParts;
};

} // namespace pw
