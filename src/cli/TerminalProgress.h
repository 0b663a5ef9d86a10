#pragma once

#include "MakeProgress.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// The make's progress as one line on a terminal, rewritten in place: the
// volume, the chapter and a bar over the whole make. It shows nothing when
// the stream is not a terminal (a file, a pipe), so logs get no bar.
class CTerminalProgress {
public:
    // Shows on `stream` when `wanted` and the stream is a terminal.
    CTerminalProgress(std::FILE* stream, bool wanted);
    // Clears the line.
    ~CTerminalProgress();
    CTerminalProgress(const CTerminalProgress&) = delete;
    CTerminalProgress& operator=(const CTerminalProgress&) = delete;

    // The callback for the make (empty when nothing is shown).
    MakeProgress Callback();
    // Removes the line, before other text goes to the terminal.
    void Clear();

    // The line for a step, at most `columns` wide (a wide character takes
    // two): "第 2/5 卷 第 120/300 章 [#####-----]  45%".
    static QString Line(const MakeStep& step, int columns);

private:
    void Show(const MakeStep& step);
    int Columns() const;

    std::FILE* m_pStream;
    bool m_bShown;
    bool m_bOnScreen = false;
    // Rewriting the line for every chapter of a big book costs more than
    // the chapters: it is redrawn a few times a second.
    QElapsedTimer m_drawn;
    MakeStep m_last;
};
