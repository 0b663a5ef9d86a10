/*
 * Draws one page of one chapter into a PNG: the text is laid out for a screen of the requested
 * size, and the requested page of that layout is painted and saved. The order of steps is fixed,
 * as the glyphs go into the screen and the screen into the layout, which alone knows the page
 * count. A failed step shows a message and ends with false.
 */
#include "PageRender.h"

#include "GlyphCache.h"
#include "Messages.h"
#include "PackageTexts.h"
#include "PageLayout.h"
#include "PagePainter.h"
#include "PhonePreset.h"
#include "PhoneScreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSaveFile>

bool RenderPage(const BookContent& book, const MakeOptions::RenderPage& render) {
    const int chapters = int(book.chapters.size());
    if (render.chapter > chapters) {
        AfxMessageBox(QCoreApplication::translate("PageRender", "没有第 %1 章(这本书共 %2 章)")
                          .arg(render.chapter)
                          .arg(chapters));
        return false;
    }
    // The request counts from 1 and the vector from 0: chapter 3 is book.chapters[2].
    const Chapter& chapter = book.chapters[size_t(render.chapter - 1)];
    const QString text = packagetexts::EntryText(chapter.text);
    const BookValues& values = book.values;
    const PhonePreset& preset = PhonePreset::Find(values.phonePreset);
    GlyphCache glyphs;
    const CarriedFontPtr carried =
        glyphs.FontFor(text, values.font, preset.charset, values.fontFile);
    // Missing glyphs stop the drawing only when the book asks for a font other than the phone's
    // own.
    if (values.font != BookFont::Phone && !carried) {
        AfxMessageBox(QCoreApplication::translate(
                          "PageRender", "无法读取书的字体(%1)，请用 --font-file 指定字体文件")
                          .arg(values.fontFile.isEmpty()
                                   ? QCoreApplication::translate("PageRender", "系统的中文字体")
                                   : QDir::toNativeSeparators(values.fontFile)));
        return false;
    }
    const PhoneScreen screen(render.screen, render.textSize.value_or(preset.textSize), carried);
    const PageLayout layout(text, screen);
    if (render.page > layout.pageCount()) {
        AfxMessageBox(
            QCoreApplication::translate("PageRender", "“%1”在这个屏幕上只有 %2 页，没有第 %3 页")
                .arg(chapter.title)
                .arg(layout.pageCount())
                .arg(render.page));
        return false;
    }
    const QImage image =
        pagepainter::Image(screen, layout, text, chapter.title, render.page - 1, render.night);
    QSaveFile file(render.outPath);
    // QSaveFile puts the file in place only at commit(), so a failure before that leaves an older
    // picture at the path as it was.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        AfxMessageBox(QCoreApplication::translate("PageRender", "无法写入 %1: %2")
                          .arg(QDir::toNativeSeparators(render.outPath), file.errorString()));
        return false;
    }
    return true;
}
