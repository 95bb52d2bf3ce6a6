// The preview's symbol as other programs take it: the quorvel-cli command that draws it at
// the preview's size, and the picture that command draws, as SVG and as PNG, made here by
// the same output library.
#pragma once

#include <string>

#include <QString>
#include <QStringList>

namespace quorvel {

class TBarCode;

/// quorvel-cli's arguments (without the program) that write Control's symbol as the
/// preview shows it into Output: the same data, settings, module, bar height and turn.
/// The classic types go --literal, as the window gives their data to the engine; the
/// others are checked as the window checks them.
QStringList CliArguments(const TBarCode& Control, const QString& Output);

/// Words for a POSIX shell: each quoted where it needs to be, separated by blanks.
QString ShellCommand(const QStringList& Words);

/// The picture of Control's symbol as quorvel-cli writes it with CliArguments.
std::string SymbolSvg(const TBarCode& Control);
std::string SymbolPng(const TBarCode& Control);

}  // namespace quorvel
