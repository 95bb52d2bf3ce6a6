#include "BatchLines.h"

namespace quorvel::cli {

BatchLines SplitBatchLines(std::string_view Bytes) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (Bytes.starts_with(ByteOrderMark)) Bytes.remove_prefix(ByteOrderMark.size());

    BatchLines Result;
    std::size_t Number = 0;
    while (!Bytes.empty()) {
        const std::size_t End = Bytes.find('\n');
        std::string_view Line = Bytes.substr(0, End);
        Bytes.remove_prefix(End == std::string_view::npos ? Bytes.size() : End + 1);
        // Only the CR of a CRLF pair is a line end; a CR anywhere else is data.
        if (End != std::string_view::npos && Line.ends_with('\r')) Line.remove_suffix(1);
        ++Number;
        if (Line.empty()) ++Result.EmptyLines;
        else Result.Lines.push_back({Number, Line});
    }
    return Result;
}

}  // namespace quorvel::cli
