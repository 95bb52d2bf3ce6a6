/*
 * Reads XML in one forward pass and reports it through two callbacks, without building a tree.
 * Start gets an element with its attributes decoded, End gets its name once it closes, and text
 * between tags is dropped. A stack of open names checks the nesting and supplies the depth passed
 * to both. The first problem, or a fault returned by Start, ends the pass, so callbacks may
 * already have run for earlier elements when a fault comes back.
 */
#include "Xml.h"

#include "Messages.h"
#include "Utf8.h"

#include <algorithm>
#include <charconv>

namespace quorvel::label {

// The pointer leads into this element's own list, so it holds only while the element lives and its
// attributes stay unchanged. Null means the key is absent, which differs from an empty value.
const std::string* XmlElement::Attribute(std::string_view Key) const {
    for (const auto& [Name, Value] : Attributes)
        if (Name == Key) return &Value;
    return nullptr;
}

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }
// Bytes from 0x80 up count as name characters, so UTF-8 letters pass without being decoded.
bool IsNameChar(char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '-' ||
           C == '.' || C == ':' || static_cast<unsigned char>(C) >= 0x80;
}

// Keeps one position in the text and the line it stands on. At_ moves only through Advance, so
// that Line_ stays in step and faults name the right line.
class Reader {
public:
    explicit Reader(std::string_view Text) : Text_(Text) {}

    std::optional<XmlFault> Run(const XmlStart& Start, const XmlEnd& End) {
        std::vector<std::string_view> Open;
        bool RootSeen = false;
        while (At_ < Text_.size()) {
            const std::size_t Less = Text_.find('<', At_);
            // With no '<' left, this still walks to the end, so that a fault about an unclosed
            // element carries the last line.
            Advance((Less == std::string_view::npos ? Text_.size() : Less) - At_);
            if (At_ >= Text_.size()) break;
            // The order of these tests matters: a comment also starts with "<!", and that branch
            // would end it at the first '>' inside it.
            if (Rest().starts_with("<!--")) {
                if (!Skip("-->")) return Fault(Say(LabelMessage::XmlCommentOpen));
            } else if (Rest().starts_with("<?")) {
                if (!Skip("?>")) return Fault(Say(LabelMessage::XmlDeclarationOpen));
            } else if (Rest().starts_with("<!")) {
                if (!Skip(">")) return Fault(Say(LabelMessage::XmlDoctypeOpen));
            } else if (Rest().starts_with("</")) {
                Advance(2);
                const std::string_view Name = ReadName();
                SkipBlanks();
                if (Name.empty() || !Rest().starts_with(">")) return Fault(Say(LabelMessage::XmlClosingTagMalformed));
                if (Open.empty() || Open.back() != Name)
                    return Fault(Say(LabelMessage::XmlClosesOther,
                                     {std::string(Name), Open.empty() ? Say(LabelMessage::XmlNothingOpen) : Words(std::string("<").append(Open.back()).append(">"))}));
                Advance(1);
                Open.pop_back();
                // Popping first gives End the same depth that Start had for this element: 0 for
                // the root, 1 for its children.
                End(Name, Open.size());
            } else {
                if (Open.empty() && RootSeen) return Fault(Say(LabelMessage::XmlSecondRoot));
                XmlElement Element;
                // Taken before the tag is read, so a tag spread over several lines is reported at
                // its '<'.
                Element.Line = Line_;
                Advance(1);
                Element.Name = ReadName();
                if (Element.Name.empty()) return Fault(Say(LabelMessage::XmlNoElementAfterLt));
                bool SelfClosed = false;
                for (;;) {
                    const bool Blank = SkipBlanks();
                    if (Rest().starts_with("/>")) {
                        Advance(2);
                        SelfClosed = true;
                        break;
                    }
                    if (Rest().starts_with(">")) {
                        Advance(1);
                        break;
                    }
                    // An attribute needs a blank before it, so a="1"b="2" is refused; before '>'
                    // or "/>" the blank is optional.
                    if (!Blank) return Fault(Say(LabelMessage::XmlAttributeMalformed, {std::string(Element.Name)}));
                    const std::string_view Key = ReadName();
                    SkipBlanks();
                    if (Key.empty() || !Rest().starts_with("=")) return Fault(Say(LabelMessage::XmlAttributeNoValue, {std::string(Element.Name)}));
                    Advance(1);
                    SkipBlanks();
                    if (Rest().empty() || (Rest()[0] != '"' && Rest()[0] != '\'')) return Fault(Say(LabelMessage::XmlValueNotQuoted, {std::string(Key)}));
                    const char Quote = Rest()[0];
                    Advance(1);
                    // The value runs to the next quote of the same kind, so the other kind may
                    // stand inside it.
                    const std::size_t Close = Text_.find(Quote, At_);
                    if (Close == std::string_view::npos) return Fault(Say(LabelMessage::XmlValueNotClosed, {std::string(Key)}));
                    // Advance moves past the whole value before it is decoded; the saved line lets
                    // a bad entity be reported where the value starts.
                    const std::size_t ValueLine = Line_;
                    const std::string_view Raw = Text_.substr(At_, Close - At_);
                    Advance(Close - At_ + 1);
                    std::string Value;
                    if (!Unescape(Raw, Value)) {
                        Line_ = ValueLine;
                        return Fault(Say(LabelMessage::XmlUnknownEntity, {std::string(Key)}));
                    }
                    if (Element.Attribute(Key)) return Fault(Say(LabelMessage::XmlGivenTwice, {std::string(Key)}));
                    Element.Attributes.emplace_back(Key, std::move(Value));
                }
                RootSeen = true;
                // The element is not yet on the stack, so its depth is the number of its
                // ancestors. A self-closed one is never pushed, and its End follows at once with
                // the same depth.
                if (auto Stop = Start(Element, Open.size())) return Stop;
                if (SelfClosed) End(Element.Name, Open.size());
                else Open.push_back(Element.Name);
            }
        }
        if (!Open.empty()) return Fault(Say(LabelMessage::XmlNotClosed, {std::string(Open.back())}));
        if (!RootSeen) return Fault(Say(LabelMessage::XmlNoElement));
        return std::nullopt;
    }

private:
    std::string_view Rest() const { return Text_.substr(At_); }
    void Advance(std::size_t Count) {
        // Count must not reach past the end of the text, as the iterators are not checked here.
        Line_ += static_cast<std::size_t>(std::count(Text_.begin() + At_, Text_.begin() + At_ + Count, '\n'));
        At_ += Count;
    }
    bool SkipBlanks() {
        std::size_t Count = 0;
        while (At_ + Count < Text_.size() && IsBlank(Text_[At_ + Count])) ++Count;
        Advance(Count);
        return Count > 0;
    }
    bool Skip(std::string_view Until) {
        const std::size_t End = Text_.find(Until, At_);
        if (End == std::string_view::npos) return false;
        Advance(End + Until.size() - At_);
        return true;
    }
    std::string_view ReadName() {
        std::size_t Count = 0;
        while (At_ + Count < Text_.size() && IsNameChar(Text_[At_ + Count])) ++Count;
        const std::string_view Name = Text_.substr(At_, Count);
        Advance(Count);
        return Name;
    }
    // Decodes in a single pass, so "&amp;lt;" becomes "&lt;" and is not decoded again. On failure
    // Out may already hold the part before the bad entity.
    static bool Unescape(std::string_view Raw, std::string& Out) {
        for (std::size_t I = 0; I < Raw.size(); ++I) {
            if (Raw[I] != '&') {
                Out += Raw[I];
                continue;
            }
            const std::size_t Semi = Raw.find(';', I);
            if (Semi == std::string_view::npos) return false;
            const std::string_view Entity = Raw.substr(I + 1, Semi - I - 1);
            I = Semi;
            if (Entity == "amp") Out += '&';
            else if (Entity == "lt") Out += '<';
            else if (Entity == "gt") Out += '>';
            else if (Entity == "quot") Out += '"';
            else if (Entity == "apos") Out += '\'';
            else if (Entity.size() > 1 && Entity[0] == '#') {
                const bool Hex = Entity[1] == 'x';
                const std::string_view Digits = Entity.substr(Hex ? 2 : 1);
                unsigned long Code = 0;
                const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Code, Hex ? 16 : 10);
                // The digits must be used up to the last: "#x41" gives 0x41, the letter A, while
                // "#4z" stops at the z and is refused. So are 0 and anything above 0x10FFFF, the
                // last Unicode code point.
                if (Digits.empty() || Error != std::errc() || End != Digits.data() + Digits.size() || Code == 0 ||
                    Code > 0x10FFFF)
                    return false;
                AppendUtf8(Out, static_cast<char32_t>(Code));
            } else {
                return false;
            }
        }
        return true;
    }
    XmlFault Fault(Words Reason) const { return {Line_, std::move(Reason)}; }

    std::string_view Text_;
    std::size_t At_ = 0, Line_ = 1;
};

}  // namespace

std::optional<XmlFault> ReadXml(std::string_view Text, const XmlStart& Start, const XmlEnd& End) {
    return Reader(Text).Run(Start, End);
}

}  // namespace quorvel::label
