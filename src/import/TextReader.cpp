/*
 * Wraps the text decoder as a reader, moving the decoded text into the book so that `decode` keeps
 * only the encoding and the bad places.
 */
#include "TextReader.h"

ImportRefusal TextReader::read(const QString& path, const ReadOptions& options, SourceBook& book) {
    book.plainText = true;
    book.decode =
        textdecode::ReadTextFile(path, options.encoding, options.progress, options.badBytes);
    if (book.decode.cancelled)
        return {ImportRefusal::Kind::Cancelled, {}, {}};
    if (!book.decode.ok())
        return {ImportRefusal::Kind::Text, {}, {}, book.decode.refusal};
    book.text = std::move(book.decode.text);
    book.decode.text = QString();
    return {};
}
