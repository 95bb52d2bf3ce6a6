// Lists of labels exported from shops and warehouses: comma-separated values as RFC 4180
// writes them, read a record at a time so that a long list costs no more than its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Label.h"

namespace quorvel::label {

/// A CSV that does not parse: an unbalanced quote or text after a closing quote, with the
/// line it is on.
class CsvError : public LabelError {
public:
    CsvError(std::size_t Line, const Words& Reason);
    std::size_t Line() const { return Line_; }

private:
    std::size_t Line_;
};

/// A field longer than the reader keeps: its place in the record (from 0) and its length.
struct CsvLongField {
    std::size_t Column = 0;
    std::size_t Length = 0;
    bool operator==(const CsvLongField&) const = default;
};

/// One record: its fields, unquoted, and the line it starts on (from 1). A field longer
/// than the reader keeps is empty in Fields and named in LongFields.
struct CsvRecord {
    std::vector<std::string> Fields;
    std::vector<CsvLongField> LongFields;
    std::size_t Line = 0;
};

/// Reads records from Bytes: fields separated by commas, records by LF or CRLF; a field in
/// double quotes may hold commas, line ends and "" for a quote; a UTF-8 byte-order mark at
/// the start is not data. Empty lines are no records. A field of more than MaxField bytes
/// (unquoted) is measured and skipped, never held, so that one huge cell costs no memory;
/// the caller decides whether its record can do without it.
class CsvReader {
public:
    explicit CsvReader(std::string_view Bytes, std::size_t MaxField = std::string_view::npos);
    /// The next record into Into (its room kept); false at the end. A CsvError when the
    /// record does not parse.
    bool Next(CsvRecord& Into);

private:
    std::string_view Bytes_;
    std::size_t MaxField_;
    std::size_t At_ = 0, Line_ = 1;
};

/// Why a record cannot use the field Long of a reader that keeps at most MaxField bytes.
Words FieldTooLong(const CsvLongField& Long, std::size_t MaxField);

/// The column of Header named Name (exactly, else letter case aside), or a 1-based
/// number; a CsvError naming the columns there are when there is none.
std::size_t CsvColumn(const std::vector<std::string>& Header, std::string_view Name);

}  // namespace quorvel::label
