#include "ChapterInput.h"

#include "Messages.h"
#include "TextDecode.h"

bool ReadChapterInput(const MakeOptions& options, std::vector<Chapter>& chapters) {
    for (const MakeOptions::Chapter& input : options.chapters) {
        textdecode::Result read = textdecode::ReadTextFile(input.path, options.encoding);
        if (!read.ok()) {
            AfxMessageBox(read.line > 0
                              ? read.refusal + QStringLiteral("，可用 --encoding 指定编码")
                              : read.refusal);
            return false;
        }
        if (!options.split) {
            chapters.push_back({input.title, std::move(read.text)});
            continue;
        }
        for (Chapter& chapter :
             chaptersplit::SplitText(std::move(read.text), input.title, *options.split))
            chapters.push_back(std::move(chapter));
    }
    return true;
}
