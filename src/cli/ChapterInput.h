#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Decodes a chapter's text file for the command line: a byte-order mark
// decides (UTF-8, UTF-16LE, UTF-16BE); without one the bytes are UTF-8 when
// they are valid UTF-8 and GB18030 otherwise. A named encoding (any name
// iconv knows) overrides. Returns nothing when the bytes are not valid in the
// named encoding.
std::optional<QString> DecodeChapterInput(const QByteArray& bytes, const QByteArray& encoding = {});
// The same into `text`, whose memory is used again; false when not valid.
// `tried` names the encodings tried.
bool DecodeChapterInput(const QByteArray& bytes, const QByteArray& encoding, QString& text,
                        QString& tried);
