package com.pelmo.ebook;

import java.io.IOException;
import java.io.InputStream;

/**
 * The reader's own words: Chinese unless the package carries the entry
 * "words", the same words in another language, UTF-8, one a line in this
 * order. A "^" in a word stands for what is filled in. An entry of another
 * count of words (or none) leaves the Chinese ones.
 */
final class Words {

    /** Line breaks inside a word are written "|". */
    private static final String CHINESE = "阅读\n继续阅读\n简介\n退出\n目录\n返回\n"
        + "无法读取本书的目录，安装包可能已损坏。请重新下载本书。\n手机内存不足，无法打开本书。\n提示\n"
        + "手机存储空间已满，无法记住读到的位置。请删除手机里的一些文件或程序。\n手机的记录存储出错，无法记住读到的位置。\n"
        + "上次读到：\n选择“继续阅读”回到上次的位置，或返回目录。\n（本书没有简介）\n按键说明\n"
        + "2/8 或上/下：上一页/下一页|4/6 或左/右：上一章/下一章|*：字体大小|#：日间/夜间|0：菜单|1：书签\n"
        + "点屏幕右侧或下方：下一页|点屏幕左侧或上方：上一页|左右滑动：翻页|点标题栏：菜单\n"
        + "跳转\n下一章\n上一章\n字体大小\n日间/夜间\n到此页\n到百分比\n取消\n跳转（共^页）\n"
        + "“^”不是百分比，请输入0到100之间的数。\n“^”不是本章的页码，请输入1到^之间的数。\n"
        + "找不到“^”的内容，安装包可能已损坏。\n“^”的内容已损坏，无法读取。\n手机内存不足，无法打开“^”。\n"
        + "书签\n在此页加书签\n删除\n书签已满（最多^个），请先删除一些。\n"
        + "手机存储空间已满，无法保存书签。请删除手机里的一些文件或程序。\n手机的记录存储出错，无法保存书签。\n"
        + "字号\n夜间\n本卷完。下一卷：^\n第^卷，共^卷\n^：^";

    /** More than the words of any language take. */
    static final int MAX_BYTES = 8192;

    private static String[] words;

    private Words() {}

    static String get(int id) {
        return words[id];
    }

    /** The word with its "^"s filled in order from values. */
    static String fill(int id, String[] values) {
        String w = words[id];
        StringBuffer b = new StringBuffer();
        int v = 0;
        for (int i = 0; i < w.length(); i++) {
            char c = w.charAt(i);
            if (c == '^' && v < values.length) {
                b.append(values[v++]);
            } else {
                b.append(c);
            }
        }
        return b.toString();
    }

    static String fill(int id, String value) {
        return fill(id, new String[] { value });
    }

    /** Takes the words of the entry in (null: none); an entry that does not fit is left aside. */
    static void load(InputStream in) {
        words = split(CHINESE);
        if (in == null) {
            return;
        }
        try {
            byte[] data = new byte[MAX_BYTES];
            int n = 0;
            int r;
            while (n < MAX_BYTES && (r = in.read(data, n, MAX_BYTES - n)) >= 0) {
                n += r;
            }
            String[] read = split(Utf8.decode(data, 0, n));
            if (n < MAX_BYTES && read.length == Word.COUNT) {
                words = read;
            }
        } catch (IOException e) {
            // Chinese, then
        } finally {
            try {
                in.close();
            } catch (IOException e) {
                // read already
            }
        }
    }

    private static String[] split(String text) {
        int count = 1;
        for (int i = 0; i < text.length(); i++) {
            if (text.charAt(i) == '\n') {
                count++;
            }
        }
        String[] out = new String[count];
        int start = 0;
        for (int k = 0; k < count; k++) {
            int end = text.indexOf('\n', start);
            if (end < 0) {
                end = text.length();
            }
            out[k] = text.substring(start, end).replace('|', '\n');
            start = end + 1;
        }
        return out;
    }
}
