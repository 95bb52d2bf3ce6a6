// Splitting a batch file into the lines that become symbols. Standard library only, so
// that a fuzz target can link it alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::cli {

/// One line that makes a symbol: its number in the file (from 1) and its bytes, without
/// the line end. Data points into the bytes the lines were split from.
struct BatchLine {
    std::size_t Number = 0;
    std::string_view Data;
    std::size_t RefusedLength = 0;  // a line longer than the reader takes: its length (Data empty)
};

struct BatchLines {
    std::vector<BatchLine> Lines;  // in file order, empty lines left out
    std::size_t EmptyLines = 0;    // skipped, but counted in the line numbers
};

/// The lines of a batch file. Lines end in LF or CRLF; a UTF-8 byte-order mark at the
/// very start is not data; a last line without a line end still counts; an empty line
/// makes no symbol but keeps its number.
BatchLines SplitBatchLines(std::string_view Bytes);

/// Lines of the same rules read from a file descriptor a window at a time, so that an
/// input of any length is held a window at a time. A line longer than MaxLine bytes is not
/// kept: it comes with its length in RefusedLength. A window ends early where a stream
/// has nothing more to give for the moment, so that lines that come slowly are made as
/// they come. While it waits for input, Stop is asked now and then whether to end.
class BatchReader {
public:
    BatchReader(int File, std::size_t MaxLine, bool (*Stop)() = nullptr) : File_(File), MaxLine_(MaxLine), Stop_(Stop) {}

    /// The next lines, up to Lines of them or about Bytes of data, into Window (its Data
    /// points into Storage). False at the end of the input, when Stop said so, or when
    /// it cannot be read (then Error() is the system's error number).
    bool Next(BatchLines& Window, std::string& Storage, std::size_t Lines = 4096, std::size_t Bytes = 1 << 22);
    int Error() const { return Error_; }

private:
    enum class Wait : bool { No, Yes };
    bool Fill(Wait Waiting = Wait::Yes);

    int File_;
    std::size_t MaxLine_;
    bool (*Stop_)();
    std::string Buffer_;   // read and not yet taken, from Start_
    std::size_t Start_ = 0;
    std::size_t Number_ = 0;
    bool Started_ = false, Ended_ = false;
    int Error_ = 0;
};

}  // namespace quorvel::cli
