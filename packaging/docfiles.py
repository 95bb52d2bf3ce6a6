#!/usr/bin/env python3
"""The installed documentation files, compressed as Debian wants them (gzip -9n).

  docfiles.py help-page PROGRAM SUMMARY MORE OUT.gz   a manual page from PROGRAM --help
  docfiles.py compress IN OUT.gz                      a file as it is

The manual page of a program is written from what its --help and --version print, so the
two cannot say different things. The help is read in the shape the program writes it:

  Usage: PROG FORMS           the synopsis; further forms indented under the first
  text                        the description, up to the first blank line
  Title:                      a group of options, one per line "  -x, --long VALUE  text"
                              (or "      --long"), the text going on at the same column
  Heading (aside): text       a list, one item per line "  NAME  text"
  Heading: text               a closing paragraph, its heading a section of the page

Blocks are separated by blank lines. A line that fits none of these stops the build: a help
text of another shape would otherwise give a page that says less than the help does.
MORE holds sections in roff that the help has no place for (examples, see also).
"""

import gzip
import os
import re
import subprocess
import sys
import time


class ShapeError(Exception):
    pass


def Roff(Text):
    """Text escaped for roff: backslashes, and the hyphens of options as minus signs."""
    Text = Text.replace("\\", "\\e")
    # A word that starts with '-' is an option: its hyphens must be copied as they are.
    Text = re.sub(r"(?<![\w-])-[\w=-]*", lambda M: M.group(0).replace("-", "\\-"), Text)
    return Text


def Line(Text):
    """A text line that roff does not take for a request."""
    Text = Roff(Text)
    return "\\&" + Text if Text.startswith((".", "'")) else Text


def OptionNames(Names):
    """'-o, --output FILE' in bold names and an italic value."""
    Parts = []
    for Name in Names.split(", "):
        Option, _, Value = Name.partition(" ")
        Part = "\\fB" + Roff(Option) + "\\fR"
        if Value:
            Part += " \\fI" + Roff(Value) + "\\fR"
        Parts.append(Part)
    return ", ".join(Parts)


def Blocks(Help):
    Current = []
    for Text in Help.splitlines():
        if Text.strip():
            Current.append(Text.rstrip())
        elif Current:
            yield Current
            Current = []
    if Current:
        yield Current


# A value is named in capitals, optional in brackets ("[QUEUE]"), with its form's
# punctuation ("FROM..TO[/STEP]").
OptionLine = re.compile(r"^  (?:(-\w), |    )(--\S*(?: \[?[A-Z][A-Z0-9_.,/\[\]]*)?)(?:\s{2,}(\S.*))?$")
ItemLine = re.compile(r"^  (\S+)\s{2,}(\S.*)$")
ListHead = re.compile(r"^([A-Z][A-Za-z ]*?)(?: \([^)]*\))?: (\S.*)$")
ParagraphHead = re.compile(r"^([A-Z][A-Za-z ]*): (\S.*)$")


def OptionGroup(Block):
    """The entries of an option group: (names, text lines)."""
    Entries = []
    for Text in Block[1:]:
        if Match := OptionLine.match(Text):
            Short, Long, First = Match.groups()
            Entries.append(((Short + ", " if Short else "") + Long, [First] if First else []))
        elif Entries and Text.startswith(" " * 8):
            Entries[-1][1].append(Text.strip())
        else:
            raise ShapeError("not an option or its text: " + repr(Text))
    return Entries


def HelpPage(Program, Summary, More):
    Environment = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
    Help = subprocess.run([Program, "--help"], check=True, capture_output=True, text=True, env=Environment).stdout
    Version = subprocess.run([Program, "--version"], check=True, capture_output=True, text=True,
                             env=Environment).stdout.strip()
    Name = os.path.basename(Program)
    Stamp = time.gmtime(int(os.environ.get("SOURCE_DATE_EPOCH", time.time())))

    Parts = list(Blocks(Help))
    if not Parts or not Parts[0][0].startswith("Usage: " + Name + " "):
        raise ShapeError("the help does not start with 'Usage: " + Name + "'")
    First = Parts[0]
    Forms = [First[0][len("Usage: "):]]
    Rest = 1
    while Rest < len(First) and First[Rest].startswith(" ") and First[Rest].strip().startswith(Name + " "):
        Forms.append(First[Rest].strip())
        Rest += 1
    Description = First[Rest:]

    Page = [
        '.TH %s 1 "%s" "%s" "User Commands"' % (Name.upper(), time.strftime("%B %Y", Stamp), Roff(Version)),
        ".SH NAME",
        Name.replace("-", "\\-") + " \\- " + Roff(Summary),
        ".SH SYNOPSIS",
    ]
    for Form in Forms:
        Page += [".br" if Form is not Forms[0] else ".nh", "\\fB" + Roff(Name) + "\\fR " + Roff(Form[len(Name) + 1:])]
    Page += [".hy"]
    if Description:
        Page += [".SH DESCRIPTION"] + [Line(Text) for Text in Description]

    Options, Sections = [], []
    for Block in Parts[1:]:
        Head = Block[0]
        if Head.endswith(":") and not Head.startswith(" ") and len(Block) > 1:
            Options += [".SS " + Roff(Head[:-1])]
            for Names, Text in OptionGroup(Block):
                Options += [".TP", OptionNames(Names)] + [Line(T) for T in Text]
        elif (Match := ListHead.match(Head)) and len(Block) > 1 and all(ItemLine.match(T) for T in Block[1:]):
            Intro = Match.group(2)
            # Names are not words: no hyphens of roff's own put in them.
            Sections += [".SH " + Match.group(1).upper(), Line(Intro[0].upper() + Intro[1:] + ":"), ".nh"]
            for Text in Block[1:]:
                Item = ItemLine.match(Text)
                Sections += [".TP", "\\fB" + Roff(Item.group(1)) + "\\fR", Line(Item.group(2))]
            Sections += [".hy"]
        elif (Match := ParagraphHead.match(Head)) and not any(T.startswith(" ") for T in Block[1:]):
            Sections += [".SH " + Match.group(1).upper(), Line(Match.group(2))] + [Line(T) for T in Block[1:]]
        else:
            raise ShapeError("a block of the help that is not options, a list or a paragraph: " + repr(Head))
    if Options:
        Page += [".SH OPTIONS"] + Options
    Page += Sections
    with open(More, encoding="utf-8") as File:
        Page += [File.read().rstrip("\n")]
    return "\n".join(Page) + "\n"


def WriteCompressed(Path, Bytes):
    # No name and no time in the header, so that the same text gives the same file.
    with open(Path + ".tmp", "wb") as Raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=Raw, compresslevel=9, mtime=0) as File:
            File.write(Bytes)
    os.replace(Path + ".tmp", Path)


def main(Arguments):
    if len(Arguments) == 5 and Arguments[0] == "help-page":
        _, Program, Summary, More, Out = Arguments
        try:
            Page = HelpPage(Program, Summary, More)
        except ShapeError as Error:
            sys.exit(os.path.basename(Program) + " --help: " + str(Error))
        WriteCompressed(Out, Page.encode("utf-8"))
    elif len(Arguments) == 3 and Arguments[0] == "compress":
        with open(Arguments[1], "rb") as File:
            WriteCompressed(Arguments[2], File.read())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
