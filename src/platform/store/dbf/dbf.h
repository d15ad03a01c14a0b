#pragma once
// dBase files of older data folders and of outside programs: the reader takes dBase III and
// FoxPro tables with their memo files (.dbt, .fpt); the writer makes dBase III tables with .dbt
// memos. Field types C, N, D, L and M. Texts are code page 1250 or 852 in the file and UTF-8
// here.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/codepage.h"
#include "platform/store/errors.h"
#include "platform/store/table_def.h"
#include "platform/store/value.h"

namespace dax::platform::store::dbf {

// A file that cannot be read or written; what() names the file (and the record and field).
class DbfError : public StoreError {
public:
    using StoreError::StoreError;
};

struct Row {
    bool deleted = false;
    std::vector<Value> values; // one per field, in field order
};

struct Table {
    // Names in lower case; an M field has width 10 whatever the file holds.
    std::vector<FieldDef> fields;
    std::vector<Row> rows; // in record order, deleted ones included
    core::CodePage code_page = core::CodePage::Cp1250;

    // -1 when there is no such field (names compare without regard to case).
    int field_index(std::string_view name) const;
    // The value of a field of a row; DbfError when the table has no such field.
    const Value& get(const Row& row, std::string_view field) const;
    // C and M values as text (C keeps its padding), others as the store shows them.
    std::string str(const Row& row, std::string_view field) const;
    Date date(const Row& row, std::string_view field) const;
};

struct ReadOptions {
    // The code page named by the caller: it wins over the file's mark.
    std::optional<core::CodePage> code_page;
    // The code page of a file whose header names neither 1250 nor 852; without it such a file
    // is refused.
    std::optional<core::CodePage> if_unmarked;
};

// The table `name` ("tstb", without extension) of `folder` as `name`.dbf in whatever letter
// case the folder spells it; none when the folder holds no such file.
std::optional<std::filesystem::path> find_table(const std::filesystem::path& folder,
                                                std::string_view name);

// Reads a table and its memo file (same name, extension .dbt or .fpt in any letter case).
// C values keep their padding; a blank N is 0, a blank D the empty date.
Table read(const std::filesystem::path& file, const ReadOptions& options = {});

struct WriteOptions {
    core::CodePage code_page = core::CodePage::Cp1250;
    // The memo file's code page when it differs from the table's (a copy whose character fields
    // a character-mode program reads converted, its memos not).
    std::optional<core::CodePage> memo_code_page = std::nullopt;
};

// Writes a dBase III table row by row; with an M field, its memo file beside it (the same name
// with .dbt). The files appear under their names only at finish(); a writer dropped unfinished
// leaves nothing behind. Field names: letters, digits and '_', at most 10 characters; a value
// that does not fit its field (text too long, number too wide, a character the code page
// lacks, a value of another type) is a DbfError naming the record and the field.
class Writer {
public:
    Writer(std::filesystem::path file, std::vector<FieldDef> fields,
           const WriteOptions& options = {});
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void add(const std::vector<Value>& values, bool deleted = false);
    void finish();

    // Adds one record at the end of an existing table (another program's, as a rule): the
    // fields named get their values, the others blank; the record count and the end byte are
    // kept right. The file is replaced whole only once the new one is written, so a failure
    // (a value that does not fit, a memo value, a file that cannot be read or written) leaves
    // it as it was. The code page is the file's own unless `options` name one.
    static void append(const std::filesystem::path& file,
                       const std::vector<std::pair<std::string, Value>>& values,
                       const ReadOptions& options = {});

private:
    struct Detached {};
    // A writer that only encodes values for the table at `file`; it opens no file.
    Writer(Detached, std::filesystem::path file, std::vector<FieldDef> fields,
           const WriteOptions& options, std::uint32_t records);
    void open_files(bool memo);
    std::string encode(const FieldDef& f, const Value& v);
    [[noreturn]] void fail(const std::string& why) const;

    std::filesystem::path file_, memo_file_, tmp_, memo_tmp_;
    std::vector<FieldDef> fields_;
    WriteOptions options_;
    std::FILE* out_ = nullptr;
    std::FILE* memo_ = nullptr;
    std::uint32_t records_ = 0;
    std::uint32_t next_block_ = 1;
    const FieldDef* field_ = nullptr; // the field being encoded, for messages
    bool finished_ = false;
};

// The whole table at once.
void write(const std::filesystem::path& file, const std::vector<FieldDef>& fields,
           const std::vector<std::vector<Value>>& rows, const WriteOptions& options = {});

} // namespace dax::platform::store::dbf
