// A boring file as a host keeps it: the bytes as read, the document whose element goes to the
// data add-on's get and build, and a save that puts the column build makes into those bytes
// and leaves every other byte as it was (sdk/column_splice.h). Files are written through a
// temporary file beside the target and a rename, so that a failed save leaves the old file;
// links, hard links and permissions are kept.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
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
    Unchanged,  // the column is what get read: the file left untouched (or copied to the target)
    Spliced,    // the column's bytes replaced, the rest as it was
    Rewritten,  // the whole document written anew: see the note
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
    // then writes the whole file anew in Shift_JIS, the column spliced in as usual.
    void ConvertToShiftJis();

    // Remembers the column as build makes it from the data now; call it after get, before the
    // edits. A save whose column is the same then writes nothing.
    void KeepColumn(XmlBuildFn build, TBasicAdditionalData* data);

    // Saves the boring with the column build makes from the data to target (the file itself
    // or another). Throws platform::EFileError (a std::runtime_error) when the file cannot be
    // written; the target is then as it was. When the column cannot be spliced into the bytes
    // the document is written whole, and `note` says why; it also tells of characters the
    // file's encoding lacks.
    BoringSave Save(XmlBuildFn build, TBasicAdditionalData* data,
                    const std::filesystem::path& target, std::string& note);

  private:
    std::filesystem::path file_;
    std::string bytes_;
    TDwXmlDocument document_;
    TDwXmlNode* boring_ = nullptr;
    std::int32_t encoding_ = 0;
    bool converted_ = false;
    std::vector<BoringFault> faults_;
    std::optional<std::u16string> kept_column_;
};

}  // namespace lithonote::sdk
