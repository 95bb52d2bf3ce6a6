#include "PrintJob.h"

#include "ImageOutput.h"

#include <cups/cups.h>
#include <cups/ipp.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quorvel::cli {

namespace {

// A text attribute of an answer, "" when it has none.
std::string TextOf(ipp_t* Answer, const char* Name) {
    ipp_attribute_t* Found = Answer ? ippFindAttribute(Answer, Name, IPP_TAG_ZERO) : nullptr;
    if (!Found) return {};
    std::string Text;
    for (int I = 0; I < ippGetCount(Found); ++I) {
        const char* Value = ippGetString(Found, I, nullptr);
        if (Value) Text += (Text.empty() ? "" : ", ") + std::string(Value);
    }
    return Text;
}

int WaitSeconds() {
    const char* Text = std::getenv("QUORVEL_PRINT_WAIT");
    return Text && *Text ? std::max(0, std::atoi(Text)) : 30;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& Stem) {
    const char* Folder = std::getenv("TMPDIR");
    Path_ = std::string(Folder && *Folder ? Folder : "/tmp") + "/" + Stem + "-XXXXXX.pdf";
    const int File = ::mkstemps(Path_.data(), 4);
    if (File < 0) throw OutputError("cannot make a temporary file in " + Path_, "无法在 " + Path_ + " 建立临时文件");
    ::close(File);
}

TemporaryFile::~TemporaryFile() { ::unlink(Path_.c_str()); }

PrintReport PrintFile(const std::string& Path, const std::string& Queue, const std::string& Title) {
    std::string Printer = Queue;
    if (Printer.empty()) {
        const char* Default = cupsGetDefault();
        if (!Default) return {false, {"not printed: there is no default printer (name a queue: --print=QUEUE)",
                                      "未打印：没有默认打印机（请指定队列：--print=QUEUE）"}};
        Printer = Default;
    }
    const int Id = cupsPrintFile(Printer.c_str(), Path.c_str(), Title.c_str(), 0, nullptr);
    const std::string On = " on " + Printer, OnZh = "（" + Printer + "）";
    if (Id == 0) {
        const std::string Reason = cupsLastErrorString() ? cupsLastErrorString() : "";
        return {false, {"refused" + On + ": " + Reason, "被拒绝" + OnZh + "：" + Reason}};
    }
    const std::string Job = "job " + std::to_string(Id), JobZh = "作业 " + std::to_string(Id);
    char Uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", Id);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WaitSeconds());
    for (;;) {
        ipp_t* Request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, Uri);
        ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ipp_t* Answer = cupsDoRequest(CUPS_HTTP_DEFAULT, Request, "/");
        const int State = Answer ? ippGetInteger(ippFindAttribute(Answer, "job-state", IPP_TAG_ENUM), 0) : 0;
        std::string Why = TextOf(Answer, "job-printer-state-message");
        if (Why.empty()) Why = TextOf(Answer, "job-state-reasons");
        ippDelete(Answer);
        switch (State) {
        case IPP_JSTATE_COMPLETED: return {true, {Job + On + ": printed", JobZh + OnZh + "：已打印"}};
        case IPP_JSTATE_ABORTED: return {false, {Job + On + ": refused: " + Why, JobZh + OnZh + "：被拒绝：" + Why}};
        case IPP_JSTATE_CANCELED: return {false, {Job + On + ": cancelled: " + Why, JobZh + OnZh + "：已取消：" + Why}};
        default: break;
        }
        if (std::chrono::steady_clock::now() >= Deadline)
            return {true, {Job + On + ": sent, not printed yet" + (Why.empty() ? "" : ": " + Why),
                           JobZh + OnZh + "：已发送，尚未打印" + (Why.empty() ? "" : "：" + Why)}};
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

}  // namespace quorvel::cli
