#include "Sheets.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <unistd.h>

#include "Batch.h"
#include "BatchLines.h"
#include "Csv.h"
#include "Names.h"
#include "Drawing.h"
#include "ImageOutput.h"
#include "Messages.h"
#include "Page.h"
#include "PdfFile.h"
#include "PictureError.h"
#include "PrintJob.h"
#include "Prepare.h"
#include "Messages.h"
#include "Progress.h"
#include "Sequence.h"
#include "Sheet.h"
#include "Templates.h"
#include "WholeFile.h"

namespace quorvel::cli {

namespace {

// Input that makes no sheet: a list that cannot be read or holds no label (exit status 1).
class SheetInputError : public CliError {
public:
    using CliError::CliError;
};

// One line of the list: the symbol's data, its lines of text and how many labels it gets.
struct LabelItem {
    std::size_t Line = 0;
    std::string Data;
    std::vector<std::string> Texts;
    std::size_t Copies = 1;
    std::optional<Words> Fault;  // a line that makes no label: data or a field too long, copies that are no number
};

// The list's name in messages: its file, or the option that gives it.
std::string ListName(const CliOptions& Options) {
    if (Options.Sequence) return "--seq";
    if (Options.Data) return "-d";
    const std::string& Path = Options.Csv ? *Options.Csv : *Options.Batch;
    return Path == "-" ? "<stdin>" : Path;
}

// The list of labels, read again for every pass over it: the bytes are kept, the items made
// one at a time, so that a long list costs its bytes and no more.
class LabelList {
public:
    explicit LabelList(const CliOptions& Options) : Name(ListName(Options)), Options_(Options) {
        if (Options.Sequence) {
            Run_ = label::ParseNumberRun(*Options.Sequence);
            Format_.emplace(Options.SequenceFormat);
            return;
        }
        if (Options.Data) return;
        const std::string& Path = Options.Csv ? *Options.Csv : *Options.Batch;
        auto Bytes = ReadInput(Path);
        if (!Bytes)
            throw SheetInputError(Say(CliMessage::CannotRead, {Name, std::strerror(errno)}));
        Bytes_ = std::move(*Bytes);
        if (Options.Csv) {
            label::CsvReader Reader(Bytes_, MaxField);
            label::CsvRecord Header;
            if (!Reader.Next(Header)) throw SheetInputError(Say(CliMessage::NoHeaderRow, {Name}));
            if (!Header.LongFields.empty()) throw label::CsvError(Header.Line, TooLong(Header.LongFields.front()));
            DataColumn_ = Options.DataColumn ? label::CsvColumn(Header.Fields, *Options.DataColumn) : 0;
            for (const std::string& Column : Options.TextColumns) TextColumns_.push_back(label::CsvColumn(Header.Fields, Column));
            if (Options.CopiesColumn) CopiesColumn_ = label::CsvColumn(Header.Fields, *Options.CopiesColumn);
        }
    }

    template <class Visitor>
    void ForEach(Visitor&& Visit) const {
        LabelItem Item;
        Item.Copies = static_cast<std::size_t>(Options_.Copies);
        if (Run_) {
            const std::uint64_t Count = Run_->Count();
            for (std::uint64_t I = 0; I < Count; ++I) {
                Item.Line = I + 1;
                SetData(Item, Format_->Of(Run_->At(I)));
                Visit(Item);
            }
        } else if (Options_.Data) {
            Item.Line = 1;
            SetData(Item, *Options_.Data);
            Visit(Item);
        } else if (Options_.Csv) {
            label::CsvReader Reader(Bytes_, MaxField);
            label::CsvRecord Record;
            Reader.Next(Record);  // the header
            const auto Field = [&](std::size_t Column) { return Column < Record.Fields.size() ? Record.Fields[Column] : std::string(); };
            while (Reader.Next(Record)) {
                Item.Line = Record.Line;
                SetData(Item, Field(DataColumn_));
                Item.Texts.clear();
                for (const std::size_t Column : TextColumns_) Item.Texts.push_back(Field(Column));
                Item.Copies = static_cast<std::size_t>(Options_.Copies);
                if (const auto Long = LongFieldUsed(Record)) {
                    Item.Fault = Long->Column == DataColumn_ ? DataTooLong(Long->Length) : TooLong(*Long);
                } else if (CopiesColumn_) {
                    const std::string Copies = Field(*CopiesColumn_);
                    std::size_t Value = 0;
                    const auto [End, Error] = std::from_chars(Copies.data(), Copies.data() + Copies.size(), Value);
                    // More labels than this from one line is a typing slip, not an order.
                    constexpr std::size_t MostCopies = 1'000'000;
                    if (Copies.empty() || Error != std::errc() || End != Copies.data() + Copies.size() || Value > MostCopies)
                        Item.Fault = Say(CliMessage::CopiesValue, {Copies});
                    else Item.Copies = Value * static_cast<std::size_t>(Options_.Copies);
                }
                Visit(Item);
            }
        } else {
            for (const BatchLine& Line : SplitBatchLines(Bytes_).Lines) {
                Item.Line = Line.Number;
                SetData(Item, Line.Data);
                Visit(Item);
            }
        }
    }

    std::string Name;  // the source in messages

private:
    // A field of the list holds at most what the largest symbol holds: more can never be a
    // symbol's data, and a line of text on a label shows far less.
    static constexpr std::size_t MaxField = MaxSymbolData;

    static Words DataTooLong(std::size_t Length) {
        return Say(CliMessage::DataTooLong, {std::to_string(Length), std::to_string(MaxSymbolData)});
    }
    static Words TooLong(const label::CsvLongField& Long) { return label::FieldTooLong(Long, MaxField); }
    // Data longer than any symbol holds is refused before it is copied or encoded.
    static void SetData(LabelItem& Item, std::string_view Data) {
        Item.Fault.reset();
        if (Data.size() > MaxSymbolData) {
            Item.Data.clear();
            Item.Fault = DataTooLong(Data.size());
        } else {
            Item.Data.assign(Data);
        }
    }
    // The first field too long to be read that the labels use: the data before the texts.
    std::optional<label::CsvLongField> LongFieldUsed(const label::CsvRecord& Record) const {
        std::optional<label::CsvLongField> Found;
        for (const label::CsvLongField& Long : Record.LongFields) {
            const bool Used = Long.Column == DataColumn_ || std::ranges::find(TextColumns_, Long.Column) != TextColumns_.end() ||
                              (CopiesColumn_ && Long.Column == *CopiesColumn_);
            if (Used && (!Found || Long.Column == DataColumn_)) Found = Long;
        }
        return Found;
    }

    const CliOptions& Options_;
    std::string Bytes_;
    std::optional<label::NumberRun> Run_;
    std::optional<label::NumberFormat> Format_;
    std::size_t DataColumn_ = 0;
    std::vector<std::size_t> TextColumns_;
    std::optional<std::size_t> CopiesColumn_;
};

// The place of the first label: ROW,COLUMN of the sheet's first grid, or a label number.
std::size_t StartIndex(const std::optional<std::string>& Text, const label::SheetTemplate& Sheet) {
    if (!Text) return 0;
    const auto Whole = [](std::string_view Piece, std::size_t& Value) {
        const auto [End, Error] = std::from_chars(Piece.data(), Piece.data() + Piece.size(), Value);
        return !Piece.empty() && Error == std::errc() && End == Piece.data() + Piece.size() && Value >= 1;
    };
    const label::LabelGrid& First = Sheet.Grids.front();
    const std::size_t Comma = Text->find(',');
    std::size_t Row = 0, Column = 0, Index = 0;
    bool Valid = false;
    if (Comma == std::string::npos) {
        Valid = Whole(*Text, Index) && Index <= Sheet.LabelCount();
        --Index;
    } else {
        Valid = Whole(std::string_view(*Text).substr(0, Comma), Row) && Whole(std::string_view(*Text).substr(Comma + 1), Column) &&
                Row <= static_cast<std::size_t>(First.Rows) && Column <= static_cast<std::size_t>(First.Columns);
        Index = (Row - 1) * static_cast<std::size_t>(First.Columns) + Column - 1;
    }
    if (!Valid) {
        const std::string Size = std::to_string(First.Rows) + "," + std::to_string(First.Columns);
        throw UsageError(Say(CliMessage::StartAtValue, {Size, std::to_string(Sheet.LabelCount()), *Text}));
    }
    return Index;
}

std::string TemplateFolderOf(const CliOptions& Options) {
    return Options.TemplateFolder.empty() ? std::string(label::DefaultTemplateFolder) : Options.TemplateFolder;
}

std::string Millimetres(double Mm) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f", Mm);
    return Text;
}

// The sheet the options name: inline, or a template of the database.
label::SheetTemplate ChosenSheet(const CliOptions& Options) {
    const std::string Folder = TemplateFolderOf(Options);
    if (label::IsInlineSheet(*Options.Sheet)) {
        std::vector<label::PaperName> Papers;
        const std::string PaperFile = Folder + "/paper-sizes.xml";
        if (const auto Bytes = ReadInput(PaperFile)) Papers = label::ReadPaperSizes(*Bytes, PaperFile);
        else Papers = {{"A4", 210, 297}, {"US-Letter", 215.9, 279.4}};  // without the database, the two usual ones
        return label::ParseInlineSheet(*Options.Sheet, Papers);
    }
    return label::FindTemplate(label::LoadTemplateFolder(Folder), *Options.Sheet);
}

// Writes the sheets into Out and gives the failed lines' count; the messages of the lines
// that failed go to standard error as they are found, before any page is made.
struct SheetRun {
    std::size_t Labels = 0, Pages = 0, Failed = 0;
};

SheetRun MakeSheets(const CliOptions& Options, const label::SheetTemplate& Sheet, const LabelList& List,
                    const std::function<void(std::string_view)>& Out, Language In) {
    label::LabelSpec Spec = Options;
    label::SheetLabelMaker Maker(Spec, Sheet, Options.Style);
    const std::vector<label::LabelPlace> Places = label::LabelPlaces(Sheet);
    const std::size_t PerPage = Places.size();
    const std::size_t Start = StartIndex(Options.StartAt, Sheet);

    // First pass: every line checked and fitted, so that the page count is known and the
    // faults are told before the file is begun.
    Drawing Scratch;
    RecordingCanvas Measure(Scratch, Spec.Dpi);
    std::set<std::size_t> Bad;
    label::ListNotices LineNotices(Spec);
    SheetRun Run;
    std::size_t Index = 0;
    List.ForEach([&](const LabelItem& Item) {
        try {
            if (Item.Fault) throw label::LabelError(*Item.Fault);
            Maker.Check(Measure, Item.Data, Item.Texts.size());
            if (!Options.Data) LineNotices.Add(Item.Line, Item.Data);  // -d was told as single data is
        } catch (const std::exception& Error) {
            WriteErrorLine(List.Name + ':' + std::to_string(Item.Line) + ": " + ErrorMessage(Error, In));
            Bad.insert(Index);
            ++Run.Failed;
            if (Options.SkipBad) {
                ++Index;
                return;
            }
        }
        Run.Labels += Item.Copies;
        ++Index;
    });
    // A sheet of nothing but empty places is no sheet: the list held no label, or every
    // line of it failed.
    if (Run.Labels == 0 || Run.Failed == Index)
        throw SheetInputError(Say(CliMessage::NoLabelsToMake, {List.Name, Say(Run.Failed > 0 ? CliMessage::EveryLineFailed : CliMessage::ListEmpty)}));
    for (const Words& Notice : Maker.Notices()) WriteMessage(Notice.In(In));
    for (const Words& Notice : LineNotices.Notices()) WriteMessage(Notice.In(In));
    Run.Pages = (Start + Run.Labels + PerPage - 1) / PerPage;

    // Second pass: a page at a time, drawn into one drawing and handed to the writer.
    PdfWriter Writer(Run.Pages, Out);
    const double Dots = Spec.Dpi / 25.4;
    Page Current = Page::OfMillimetres(Sheet.PageWidth, Sheet.PageHeight, Spec.Dpi);
    Drawing OnPage;
    RecordingCanvas Surface(OnPage, Spec.Dpi);
    Current.Place(OnPage, {0, 0});
    const auto TopLeft = [&](std::size_t Slot) {
        return TPoint{static_cast<int>(std::lround(Places[Slot].X * Dots)), static_cast<int>(std::lround(Places[Slot].Y * Dots))};
    };
    const auto BeginPage = [&] {
        OnPage.Clear();
        if (Options.Style.Outline)
            for (std::size_t Slot = 0; Slot < PerPage; ++Slot) Maker.DrawOutline(Surface, TopLeft(Slot));
    };
    ProgressBar Progress(Run.Labels, WantsProgressBar(Run.Labels, Options.Quiet));
    std::size_t Slot = Start, Done = 0;
    Index = 0;
    BeginPage();
    List.ForEach([&](const LabelItem& Item) {
        const bool Failed = Bad.contains(Index++);
        if (Failed && Options.SkipBad) return;
        for (std::size_t Copy = 0; Copy < Item.Copies; ++Copy) {
            if (Slot == PerPage) {
                Writer.AddPage(Current);
                BeginPage();
                Slot = 0;
            }
            if (!Failed) Maker.Draw(Surface, TopLeft(Slot), Item.Data, Item.Texts);
            ++Slot;
            Progress.Update(++Done);
        }
    });
    Writer.AddPage(Current);
    Writer.Finish();
    Progress.Finish(Done);
    return Run;
}

}  // namespace

int RunSheets(const CliOptions& Options) {
    const Language In = MessageLanguage();
    const auto Failed = [In](const std::exception& Error) {
        WriteMessage(ErrorMessage(Error, In));
        return 1;
    };
    std::string Name;
    try {
        const label::SheetTemplate Sheet = ChosenSheet(Options);
        Name = ListName(Options);
        const LabelList List(Options);
        // Printed without -o: the PDF is handed to the printer from a temporary file.
        std::string Path = Options.Output.value_or("");
        std::optional<TemporaryFile> Spool;
        if (Path.empty()) Path = Spool.emplace("quorvel-sheets").Path();
        WholeFileWriter File(Path);
        if (const auto Failure = File.Opened())
            throw OutputError(Say(CliMessage::CannotWrite, {Path, WriteFailureReason(*Failure)}));
        const SheetRun Run = MakeSheets(Options, Sheet, List, [&](std::string_view Bytes) { File.Append(Bytes); }, In);
        if (const auto Failure = File.Commit())
            throw OutputError(Say(CliMessage::CannotWrite, {Path, WriteFailureReason(*Failure)}));
        if (!Options.Quiet)
            WriteMessage(Say(CliMessage::SheetSummary,
                             {List.Name, Counted(Run.Labels, CliMessage::OneLabel, CliMessage::Labels),
                              Counted(Run.Pages, CliMessage::OnePage, CliMessage::Pages), Sheet.Name(),
                              Options.Output ? Say(CliMessage::WrittenIn, {*Options.Output}) : Words(""),
                              Counted(Run.Failed, CliMessage::OneLine, CliMessage::Lines)})
                             .In(In));
        int Status = Run.Failed > 0 ? 1 : 0;
        if (Options.PrintQueue) {
            const PrintReport Report = PrintFile(Path, *Options.PrintQueue, Sheet.Name());
            WriteMessage(Report.Text.In(In));
            if (!Report.Printed) Status = 1;
        }
        return Status;
    } catch (const UsageError& Error) {
        WriteMessage(Error.Text(In) + Say(CliMessage::TryHelp).In(In));
        return 2;
    } catch (const label::CsvError& Error) {
        WriteMessage(Name.empty() ? Error.Text(In) : Say(CliMessage::InList, {Name, Words(Error.Text(Language::English), Error.Text(Language::Chinese))}).In(In));
        return 1;
    } catch (const label::LabelError& Error) {
        return Failed(Error);
    } catch (const CliError& Error) {
        return Failed(Error);
    } catch (const PictureError& Error) {
        WriteMessage(Error.Text(In));
        return 1;
    }
}

int ListSheets(const CliOptions& Options) {
    const Language In = MessageLanguage();
    try {
        const std::vector<label::SheetTemplate> Sheets = label::LoadTemplateFolder(TemplateFolderOf(Options));
        const std::string Word = label::NormalName(*Options.ListSheets);
        std::string Listing;
        for (const label::SheetTemplate& Sheet : Sheets) {
            if (Sheet.Fault) continue;  // said when it is asked for by name
            const std::string Size = Sheet.Shape == label::LabelShape::Round || Sheet.Shape == label::LabelShape::Cd
                                         ? "⌀" + Millimetres(2 * Sheet.Radius) + " mm"
                                         : Millimetres(Sheet.Width) + " x " + Millimetres(Sheet.Height) + " mm";
            std::string Line = Sheet.Brand + " " + Sheet.Part;
            if (!Word.empty() && label::NormalName(Line + " " + Sheet.Description).find(Word) == std::string::npos) continue;
            const auto Column = [&](std::size_t Width) { Line += Line.size() < Width ? std::string(Width - Line.size(), ' ') : "  "; };
            Column(28);
            Line += Sheet.PageName == "Other" ? Millimetres(Sheet.PageWidth) + "x" + Millimetres(Sheet.PageHeight) : Sheet.PageName;
            Column(42);
            Line += Size;
            Column(64);
            Line += std::to_string(Sheet.LabelCount());
            Column(70);
            Line += Sheet.Description + "\n";
            Listing += Line;
        }
        WriteOutput(Listing);
        return 0;
    } catch (const label::LabelError& Error) {
        WriteMessage(Error.Text(In));
        return 1;
    }
}

}  // namespace quorvel::cli
