/*
 * Holds the command line tool's wording in English and Chinese and writes finished text to the
 * standard streams. A compile-time table pairs each message identifier with its two wordings, and
 * the identifier's numeric value is the row's index, so a lookup needs no search. Say fetches a
 * row and has the label library put the figures into both languages at once, which leaves the
 * choice of language to whoever prints the result. Counted builds on Say to choose between
 * singular and plural. The Write functions know nothing of the table: they take text that is
 * already worded, and send it through stdio to standard error or standard output.
 */
#include "Messages.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "EngineError.h"
#include "TextPool.h"

namespace quorvel::cli {

namespace {

// "{n}" and "{data}" are the output name's own placeholders, not figures.
constexpr std::array<MessageWording<CliMessage>, 81> CliMessagesRows() {
    // Rows stand in the order of the CliMessage enumerators, and the numbers in comments mark
    // every fifth index. A new message therefore needs its enumerator and its row at the same
    // position, and the array size raised with them. Figures are found by number, not by position,
    // so a translation may reorder them: with 8 threads asked and 5 started, FewerThreads reads "5
    // of 8 threads" in English, while the Chinese names the 8 first. Both wordings of a row must
    // give a number the same meaning. Some rows are fragments to be joined to another message,
    // such as DidYouMean or WrittenIn. These carry their own leading blank or punctuation, so
    // SheetSummary has no blank before {4} and still reads well when that figure is empty.
    return {{
        {CliMessage::NeedsWholeNumber, "{0} needs a whole number, not '{1}'", "{0} 需要整数，不能是 '{1}'"},
        {CliMessage::NeedsNumber, "{0} needs a number, not '{1}'", "{0} 需要数字，不能是 '{1}'"},
        {CliMessage::AtLeast, "{0} must be at least {1}", "{0} 至少为 {1}"},
        {CliMessage::AtMost, "{0} must be at most {1}", "{0} 至多为 {1}"},
        {CliMessage::NeedsSize, "{0} needs a size above 0 as {1}, not '{2}'", "{0} 需要大于 0 的尺寸，写作 {1}，不能是 '{2}'"},
        /*  5 */ {CliMessage::NeedsColour, "{0} needs a colour as RRGGBB, not '{1}'", "{0} 需要 RRGGBB 形式的颜色，不能是 '{1}'"},
        {CliMessage::NeedsHex, "--data-hex needs pairs of hexadecimal digits, not '{0}'", "--data-hex 需要成对的十六进制数字，不能是 '{0}'"},
        {CliMessage::OneOf, "{0} is one of {1}, not '{2}'", "{0} 只能是 {1}，不能是 '{2}'"},
        {CliMessage::DidYouMean, " (did you mean {0}?)", "（是否要用 {0}？）"},
        {CliMessage::UnknownType, "unknown barcode type '{0}'", "未知的条码类型 '{0}'"},
        /* 10 */ {CliMessage::SeeListTypes, " (see --list-types)", "（见 --list-types）"},
        {CliMessage::OutputName, "-o needs a file ending in .bmp, .png, .svg or .pdf, or -, not '{0}'",
         "-o 需要以 .bmp、.png、.svg 或 .pdf 结尾的文件名，或 -，不能是 '{0}'"},
        {CliMessage::QuietZoneValue, "{0} is standard, none or a number of modules, not '{1}'",
         "{0} 只能是 standard、none 或模块数，不能是 '{1}'"},
        {CliMessage::LayoutValue, "{0} is retail or plain, not '{1}'", "{0} 只能是 retail 或 plain，不能是 '{1}'"},
        {CliMessage::BearerValue, "{0} is frame, bars or none, not '{1}'", "{0} 只能是 frame、bars 或 none，不能是 '{1}'"},
        /* 15 */ {CliMessage::UnknownOption, "unknown option '{0}'", "未知的选项 '{0}'"},
        {CliMessage::DataOnce, "give the data only once", "数据只能给出一次"},
        {CliMessage::GivenTwice, "{0} is given twice", "{0} 给出了两次"},
        {CliMessage::NeedsValue, "{0} needs a value", "{0} 需要一个值"},
        {CliMessage::TakesNoValue, "{0} takes no value", "{0} 不带值"},
        /* 20 */ {CliMessage::DataOrBatch, "give the data or --batch, not both", "数据和 --batch 只能给出一个"},
        {CliMessage::NoData, "no data given", "没有给出数据"},
        {CliMessage::NothingToDo, "nothing to do: give --dump or -o FILE", "没有要做的事：请给出 --dump 或 -o 文件"},
        {CliMessage::DumpAndStandardOutput, "--dump and -o - would both write to standard output", "--dump 和 -o - 都会写到标准输出"},
        {CliMessage::BatchNotToStandardOutput, "--batch writes one file per line: -o needs a name with {n} or {data}, not -",
         "--batch 每行写一个文件：-o 需要含有 {n} 或 {data} 的文件名，不能是 -"},
        /* 25 */ {CliMessage::BatchNeedsLineInName, "--batch writes one file per line: -o needs {n} or {data} in its name",
                  "--batch 每行写一个文件：-o 的文件名中需要 {n} 或 {data}"},
        {CliMessage::TryHelp, " (try 'quorvel-cli --help')", "（见 'quorvel-cli --help'）"},
        {CliMessage::PictureTooLarge, "the picture would be {0} pixels, too large", "图片将有 {0} 像素，过大"},
        {CliMessage::CannotWrite, "cannot write '{0}': {1}", "无法写入 '{0}'：{1}"},
        {CliMessage::UnknownPictureFormat, "unknown picture format", "未知的图片格式"},
        /* 30 */ {CliMessage::ReadOnlyFile, "the file is read-only", "文件是只读的"},
        {CliMessage::CannotWriteStandardOutput, "cannot write to standard output: {0}", "无法写入标准输出：{0}"},
        {CliMessage::CannotRead, "cannot read '{0}': {1}", "无法读取 '{0}'：{1}"},
        {CliMessage::OutputOfLineAlready, "'{0}' is the output of line {1} already", "'{0}' 已是第 {1} 行的输出"},
        {CliMessage::OneSymbol, "1 symbol", "1 个条码"},
        /* 35 */ {CliMessage::Symbols, "{0} symbols", "{0} 个条码"},
        {CliMessage::OneLine, "1 line", "1 行"},
        {CliMessage::Lines, "{0} lines", "{0} 行"},
        {CliMessage::OneEmptyLine, "1 empty line", "1 个空行"},
        {CliMessage::EmptyLines, "{0} empty lines", "{0} 个空行"},
        /* 40 */ {CliMessage::SummaryWritten, "{0} written, {1} failed", "写出 {0}，{1}失败"},
        {CliMessage::SummaryDumped, "{0} dumped, {1} failed", "输出 {0}，{1}失败"},
        {CliMessage::SummarySkipped, ", {0} skipped", "，跳过 {0}"},
        {CliMessage::AlignValue, "{0} is center, left, right, top, bottom or both as top-left, not '{1}'",
         "{0} 只能是 center、left、right、top、bottom 或 top-left 之类的组合，不能是 '{1}'"},
        {CliMessage::OneDataSource, "give one of the data, --batch, --csv and --seq", "数据、--batch、--csv 和 --seq 只能给出一个"},
        /* 45 */ {CliMessage::GoesWith, "{0} goes with {1}", "{0} 需要与 {1} 一起使用"},
        {CliMessage::DumpAndSheet, "--dump and --sheet do not go together", "--dump 和 --sheet 不能一起使用"},
        {CliMessage::SheetNeedsOutput, "--sheet needs -o FILE.pdf or --print", "--sheet 需要 -o 文件.pdf 或 --print"},
        {CliMessage::SheetWritesPdf, "--sheet writes PDF: -o needs a name ending in .pdf", "--sheet 写出 PDF：-o 的文件名需以 .pdf 结尾"},
        {CliMessage::MatrixSizeValue, "{0} is auto, rect, any or ROWSxCOLUMNS such as 24x24, not '{1}'",
         "{0} 只能是 auto、rect、any 或 行x列（如 24x24），不能是 '{1}'"},
        /* 50 */ {CliMessage::LinkNotFollowed, "it is a symbolic link, which a batch does not follow",
                  "它是符号链接，批量输出不跟随链接"},
        {CliMessage::NotAFile, "it is neither a regular file nor a pipe or character device",
         "它既不是普通文件，也不是管道或字符设备"},
        {CliMessage::DataTooLong, "{0} bytes of data, more than any symbol holds (at most {1})",
         "数据有 {0} 字节，超出任何条码的容量（至多 {1}）"},
        {CliMessage::StoppedAtLine, "stopped after line {0}", "在第 {0} 行后停止"},
        {CliMessage::InterruptedAtLine, "interrupted after line {0}", "在第 {0} 行后中断"},
        /* 55 */ {CliMessage::FewerThreads, "{1} of {0} threads could start ({2}): going on with fewer",
                  "{0} 个线程中只有 {1} 个能启动（{2}）：以较少的线程继续"},
        {CliMessage::NoHeaderRow, "{0}: no header row", "{0}：没有标题行"},
        {CliMessage::CopiesValue, "copies '{0}' is not a whole number from 0 to 1000000", "份数 '{0}' 不是 0 到 1000000 之间的整数"},
        {CliMessage::StartAtValue, "--start-at needs ROW,COLUMN from 1,1 to {0} or a label number from 1 to {1}, not '{2}'",
         "--start-at 需要 1,1 到 {0} 之间的 行,列 或 1 到 {1} 之间的标签号，不能是 '{2}'"},
        {CliMessage::NoLabelsToMake, "{0}: no labels to make{1}", "{0}：没有要做的标签{1}"},
        /* 60 */ {CliMessage::ListEmpty, " (the list is empty)", "（列表是空的）"},
        {CliMessage::EveryLineFailed, " (every line failed)", "（每一行都失败了）"},
        {CliMessage::OneLabel, "1 label", "1 个标签"},
        {CliMessage::Labels, "{0} labels", "{0} 个标签"},
        {CliMessage::OnePage, "1 page", "1 页"},
        /* 65 */ {CliMessage::Pages, "{0} pages", "{0} 页"},
        {CliMessage::SheetSummary, "{0}: {1} on {2} of {3}{4}, {5} failed", "{0}：{1}，共 {2} {3}{4}，{5}失败"},
        {CliMessage::WrittenIn, " in {0}", "，写入 {0}"},
        {CliMessage::CannotMakeTemporary, "cannot make a temporary file in {0}", "无法在 {0} 建立临时文件"},
        {CliMessage::NoCupsLibrary, "not printed: the printing system's library (libcups2) cannot be loaded",
         "未打印：无法加载打印系统的库（libcups2）"},
        /* 70 */ {CliMessage::NoDefaultPrinter, "not printed: there is no default printer (name a queue: --print=QUEUE)",
         "未打印：没有默认打印机（请指定队列：--print=QUEUE）"},
        {CliMessage::PrintRefused, "refused on {0}: {1}", "被拒绝（{0}）：{1}"},
        {CliMessage::PrintRefusedBecause, "refused on {0}: {1} ({2})", "被拒绝（{0}）：{1}（{2}）"},
        {CliMessage::JobPrinted, "job {0} on {1}: printed", "作业 {0}（{1}）：已打印"},
        {CliMessage::JobRefused, "job {0} on {1}: refused: {2}", "作业 {0}（{1}）：被拒绝：{2}"},
        /* 75 */ {CliMessage::JobCancelled, "job {0} on {1}: cancelled: {2}", "作业 {0}（{1}）：已取消：{2}"},
        {CliMessage::JobPending, "job {0} on {1}: sent, not printed yet{2}", "作业 {0}（{1}）：已发送，尚未打印{2}"},
        {CliMessage::JobPendingWhy, ": {0}", "：{0}"},
        {CliMessage::InList, "{0}: {1}", "{0}：{1}"},
        {CliMessage::FontNotInstalled, "no font '{0}' is installed: the text is drawn in the font fontconfig puts in its place",
                  "未安装字体 '{0}'：文字以 fontconfig 代替的字体画出"},
        {CliMessage::JobStopped, "job {0} on {1}: not printed, stopped: {2} (it stays in the queue until resumed or cancelled)",
                  "作业 {0}（{1}）：未打印，已停止：{2}（作业留在队列中，直到恢复或取消）"},
    }};
}
// Stops the build when the rows and the enumerators drift apart, which would otherwise show only
// as a wrong message at run time. JobStopped is named as the last identifier, index 80 of 81 rows;
// a message appended after it has to take its place here.
static_assert(RowsSitAtTheirIdentifiers(CliMessagesRows(), CliMessage::JobStopped), "a row at each identifier's index, one for each");
// Packed: no pointer for the loader to write at every start (TextPool.h).
constexpr const auto& CliMessages = PackedTable<CliMessagesRows>;

}  // namespace

// The figures are themselves two-language texts, so one message can be a figure of another:
// SummaryWritten given Counted(3, OneSymbol, Symbols) and Counted(1, OneLine, Lines) reads "3
// symbols written, 1 line failed", and the Chinese wording receives the Chinese counts. The order
// of the list decides the numbers, its first entry being {0}; the comment beside each enumerator
// tells which figures to pass and in what order.
label::Words Say(CliMessage Id, std::initializer_list<label::Words> Figures) {
    // The cast is the whole lookup: AtLeast has the value 2 and gets the third row. Id must be a
    // declared enumerator, since only those are matched to rows.
    const MessageWording<CliMessage> Row = CliMessages.At(static_cast<std::size_t>(Id));
    return label::Worded(Row.English, Row.Chinese, Figures);
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 symbols". One is worded without a
// figure, its "1" being part of the text, whereas Many must have {0} for the count. The two
// identifiers have to name the same kind of thing, as OneEmptyLine and EmptyLines do.
label::Words Counted(std::size_t Count, CliMessage One, CliMessage Many) {
    // The digits are a single text that serves both languages.
    return Count == 1 ? Say(One) : Say(Many, {std::to_string(Count)});
}

// Line is passed without its newline, which is added here. The text is written by length and not
// used as a format, so a '%' in a path or in the user's data comes out as it is.
void WriteErrorLine(std::string_view Line) {
    // Line and newline are joined first because standard error is normally unbuffered: two
    // separate calls could let another thread's message fall between the text and its line end.
    std::string Whole(Line);
    Whole += '\n';
    std::fwrite(Whole.data(), 1, Whole.size(), stderr);
}

// Adds the program's name, so Text must come without it, as ErrorMessage returns it. A line that
// should not bear the name goes to WriteErrorLine directly.
void WriteMessage(std::string_view Text) {
    std::string Line = "quorvel-cli: ";
    Line += Text;
    WriteErrorLine(Line);
}

// Adds no newline: Text brings its own line ends. The bytes may stay in stdout's buffer until it
// fills, is flushed or the program exits normally. An end by signal, as EndAsInterrupted brings
// about, does not flush stdio, so output that must appear has to be flushed before that call.
void WriteOutput(std::string_view Text) {
    std::fwrite(Text.data(), 1, Text.size(), stdout);
}

}  // namespace quorvel::cli
