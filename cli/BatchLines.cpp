/*
 * Splits input into numbered lines, either from text held in memory at once or from a file
 * descriptor, a window at a time. The windowed path reads bytes into a buffer that outlasts each
 * call, so a line cut off by one read is completed by the next. Kept lines are copied into the
 * caller's storage and handed out as views of it, so that storage must stay unchanged while the
 * window is in use. Line numbers count empty and refused lines too, and run on from window to
 * window.
 */
#include "BatchLines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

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

namespace quorvel::cli {

bool BatchReader::Fill(Wait Waiting) {
    if (Ended_) return false;
    // Erasing only once the consumed part is at least half the buffer keeps the bytes moved in
    // proportion to those read.
    if (Start_ > 0 && Start_ * 2 >= Buffer_.size()) {
        Buffer_.erase(0, Start_);
        Start_ = 0;
    }
    // Waiting in poll, not in read: a signal ends poll whatever the handler's flags, so
    // that Stop is asked.
    pollfd Ready{File_, POLLIN, 0};
    for (;;) {
        const int Count = ::poll(&Ready, 1, Waiting == Wait::Yes ? 200 : 0);
        // A poll error other than EINTR also leaves the loop, so that read meets it and sets
        // Error_.
        if (Count > 0 || (Count < 0 && errno != EINTR)) break;
        if (Stop_ && Stop_()) {
            Ended_ = true;
            return false;
        }
        // Ended_ stays false here, which is how Next tells a stream that is merely quiet from one
        // that is over.
        if (Count == 0 && Waiting == Wait::No) return false;
    }
    char Chunk[65536];
    ssize_t Count = 0;
    while ((Count = ::read(File_, Chunk, sizeof Chunk)) < 0 && errno == EINTR) {
    }
    if (Count <= 0) {
        if (Count < 0) Error_ = errno;
        Ended_ = true;
        return false;
    }
    Buffer_.append(Chunk, static_cast<std::size_t>(Count));
    return true;
}

bool BatchReader::Next(BatchLines& Window, std::string& Storage, std::size_t Lines, std::size_t Bytes) {
    Window.Lines.clear();
    Window.EmptyLines = 0;
    Storage.clear();
    std::vector<std::size_t> Offsets;  // of each kept line's data in Storage
    if (!Started_) {
        constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
        // The mark may arrive split over several reads.
        while (Buffer_.size() < ByteOrderMark.size() && Fill()) {
        }
        if (std::string_view(Buffer_).starts_with(ByteOrderMark)) Start_ = ByteOrderMark.size();
        Started_ = true;
    }
    while (Window.Lines.size() < Lines && Storage.size() < Bytes) {
        // A line with its CR may be one byte longer than the longest kept.
        std::size_t Searched = Start_;
        std::size_t End = Buffer_.find('\n', Searched);
        bool Stalled = false;
        while (End == std::string::npos && Buffer_.size() - Start_ <= MaxLine_ + 1) {
            // Kept relative to Start_, because Fill may erase the consumed front and move Start_
            // to 0.
            Searched = Buffer_.size() - Start_;
            // A window that holds lines already goes while the stream has nothing more.
            if (!Fill(Window.Lines.empty() && Window.EmptyLines == 0 ? Wait::Yes : Wait::No)) {
                Stalled = !Ended_;
                break;
            }
            End = Buffer_.find('\n', Start_ + Searched);
        }
        if (Stalled) break;
        if (End == std::string::npos && Buffer_.size() == Start_) break;  // the input ended
        ++Number_;
        if (End == std::string::npos && Buffer_.size() - Start_ > MaxLine_ + 1) {
            // Too long to keep: its bytes are counted up to its end and dropped.
            std::size_t Length = Buffer_.size() - Start_;
            char Last = Buffer_.back();
            Buffer_.clear();
            Start_ = 0;
            while (Fill()) {
                End = Buffer_.find('\n');
                if (End != std::string::npos) {
                    if (End > 0) Last = Buffer_[End - 1];
                    // The CR may have ended the previous read: with End 0 this adds -1, which
                    // unsigned wraparound turns into taking back the CR already counted.
                    Length += End - (Last == '\r' ? 1 : 0);
                    Start_ = End + 1;
                    break;
                }
                Length += Buffer_.size();
                Last = Buffer_.back();
                Buffer_.clear();
            }
            Window.Lines.push_back({Number_, {}, Length});
            continue;
        }
        const std::size_t LineEnd = End == std::string::npos ? Buffer_.size() : End;
        std::string_view Line(Buffer_.data() + Start_, LineEnd - Start_);
        Start_ = End == std::string::npos ? Buffer_.size() : End + 1;
        if (End != std::string::npos && Line.ends_with('\r')) Line.remove_suffix(1);
        if (Line.empty()) {
            ++Window.EmptyLines;
        } else if (Line.size() > MaxLine_) {
            Window.Lines.push_back({Number_, {}, Line.size()});
        } else {
            Offsets.push_back(Storage.size());
            Storage.append(Line);
            Window.Lines.push_back({Number_, {}, 0});
        }
    }
    // Views are set only now, since appending to Storage may have moved its bytes. Refused lines
    // have no offset: "ab", a refused line and "cde" give offsets 0 and 2, hence the ranges 0-2
    // and 2-5.
    std::size_t Kept = 0;
    for (std::size_t I = 0; I < Window.Lines.size(); ++I) {
        BatchLine& Line = Window.Lines[I];
        if (Line.RefusedLength > 0) continue;
        const std::size_t From = Offsets[Kept++];
        const std::size_t To = Kept < Offsets.size() ? Offsets[Kept] : Storage.size();
        Line.Data = std::string_view(Storage).substr(From, To - From);
    }
    // A window of empty lines alone still counts as one, so that the caller can add them up.
    return !Window.Lines.empty() || Window.EmptyLines > 0;
}

}  // namespace quorvel::cli
