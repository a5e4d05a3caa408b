// A boring file as a host keeps it: the bytes as read, the document whose element goes to the
// data add-on's get and build, and a save that puts the column build makes into those bytes
// and leaves every other byte as it was (sdk/column_splice.h). Files are written through a
// temporary file beside the target and a rename, so that a failed save leaves the old file;
// links, hard links and permissions are kept. What would lose a person's bytes is refused
// before the work starts, unless the person asked for it (SaveConsent); a file that another
// program changed meanwhile is never overwritten: the work goes to a new file beside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/basic_additional_data.h"
#include "interface/text_column_xml_exports.h"
#include "util/xml/xml_node.h"

namespace lithonote::sdk {

// How a file that is wrong but can be read in part is taken: a file cut short (it ends inside
// a tag or before its elements are closed), or one whose byte-order mark its bytes contradict.
enum class BoringRead {
    Whole,          // refused (the constructor throws): for a host that may save it
    AsFarAsItGoes,  // read as far as it goes, what is wrong in Faults(): for one that only reads
};

// What is wrong with a file read as far as it goes, in one line that names it.
struct BoringFault {
    enum class Kind { CutShort, ContradictedMark };
    Kind kind;
    std::string text;
};

enum class BoringSave {
    Unchanged,      // the column is as it was: the file left untouched (or copied to the target)
    Spliced,        // the column's bytes replaced, the rest as it was
    Rewritten,      // the whole document written anew, as consented: see the note
    WrittenBeside,  // the target was not written: the boring went to WrittenBeside(), see the note
};

// What a save does only when the person asked for it.
struct SaveConsent {
    // The whole document written anew by the XML writer where the column cannot go into the
    // file's own bytes: the host's layout, comments and references are lost.
    bool rewrite_whole = false;
    // Rows of the file's column saved otherwise or dropped, because the data object or the
    // editor cannot keep them as the file writes them (ColumnChanges).
    bool accept_column_changes = false;
};

// A save that may not go ahead as things stand: the message says why; `needs` is what the
// person could consent to, to go ahead all the same.
class ESaveRefused : public std::runtime_error {
  public:
    enum class Consent { None, RewriteWhole, AcceptColumnChanges, ConvertToShiftJis };
    ESaveRefused(const std::string& message, Consent needs)
        : std::runtime_error(message), needs_(needs) {}
    Consent Needs() const { return needs_; }

  private:
    Consent needs_;
};

class BoringFile {
  public:
    // Reads and parses the file. Throws std::runtime_error with one line that names the file
    // and why it cannot be read as a boring: a folder, missing or unreadable, not XML (where the
    // reader stopped, and why), no document element, a judgement table file; and, read Whole,
    // a file cut short or with a contradicted byte-order mark.
    explicit BoringFile(const std::filesystem::path& file, BoringRead read = BoringRead::Whole);
    BoringFile(const BoringFile&) = delete;
    BoringFile& operator=(const BoringFile&) = delete;
    ~BoringFile();

    const std::filesystem::path& Path() const { return file_; }
    TDwXmlDocument& Document() { return document_; }
    // The document element, for get and build.
    TDwXmlNode& Boring() { return *boring_; }
    // The code of TDwXmlDocument::Encoding the file is in.
    std::int32_t Encoding() const { return encoding_; }
    // Its name for people: "Shift_JIS", "EUC-JP"…
    std::string EncodingName() const;
    // What is wrong with a file read as far as it goes; empty for one read whole.
    const std::vector<BoringFault>& Faults() const { return faults_; }

    // False for ISO-2022-JP and EUC-JP, which can be read but not written back; such a file is
    // saved only after ConvertToShiftJis.
    bool CanSave() const;
    // Turns the kept bytes into Shift_JIS and makes their XML declaration say so. The save
    // then writes the whole file anew in Shift_JIS, the column spliced in as usual. Characters
    // Shift_JIS lacks, and invalid bytes, become "?" (sdk/shift_jis_conversion.h).
    void ConvertToShiftJis();
    // How many characters ConvertToShiftJis wrote as "?"; a host tells the person when the
    // file is saved.
    std::size_t ReplacedInConversion() const { return replaced_in_conversion_; }

    // Throws ESaveRefused, before any work, when a save to target could not go as consented:
    // the file's encoding cannot be written (ConvertToShiftJis first), the target may not be
    // written (read-only, a folder, a device, a missing or read-only folder), or the column
    // cannot go into the file's own bytes and the whole document may not be written anew.
    void CheckSave(const std::filesystem::path& target, const SaveConsent& consent);

    // Remembers the column as build makes it from the data now: call it before the edits, with
    // the data as the session would leave it without edits (after get, or after an editor
    // opened and closed on it). A save whose column is the same then writes nothing. Returns
    // what that column drops or changes of the file's own column, one line each (empty when
    // nothing): see RefuseColumnChanges.
    std::vector<std::string> KeepColumn(XmlBuildFn build, TBasicAdditionalData* data);

    // Saves the boring with the column build makes from the data to target (the file itself
    // or another). Throws platform::EFileError (a std::runtime_error) when the file cannot be
    // written; the target is then as it was. `note` tells of what the person should know:
    // characters the file's encoding lacks, a document written whole and why. Where the target
    // is this file and another program changed it since it was read, or the column cannot go
    // into its bytes and the consent does not allow the whole document, the target is left as
    // it is and the boring goes to a new file beside it (WrittenBeside).
    BoringSave Save(XmlBuildFn build, TBasicAdditionalData* data,
                    const std::filesystem::path& target, std::string& note,
                    const SaveConsent& consent = {});
    // The new file of the last save that returned WrittenBeside.
    const std::filesystem::path& WrittenBeside() const { return beside_; }

  private:
    // The bytes with the column spliced in, when they read back with it in its place; nothing
    // with the reason otherwise.
    std::optional<std::string> SplicedBytes(const TDwXmlNode* column, std::string& reason) const;
    // The whole document with the column in its place, as the XML writer writes it.
    std::string WholeBytes(const TDwXmlNode* column);

    std::filesystem::path file_;
    // The file as it was read, to tell whether another program changed it before the save.
    struct Stamp;
    std::unique_ptr<const Stamp> stamp_;
    std::string bytes_;
    TDwXmlDocument document_;
    TDwXmlNode* boring_ = nullptr;
    std::int32_t encoding_ = 0;
    bool converted_ = false;
    std::size_t replaced_in_conversion_ = 0;
    std::vector<BoringFault> faults_;
    std::optional<std::u16string> kept_column_;
    std::filesystem::path beside_;
};

// Throws ESaveRefused (AcceptColumnChanges) naming the file and the changes KeepColumn found,
// unless there are none or the consent accepts them.
void RefuseColumnChanges(const std::filesystem::path& file, const std::vector<std::string>& changes,
                         const SaveConsent& consent);

}  // namespace lithonote::sdk
