<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDlg</name>
    <message>
        <source>关于Vellix</source>
        <translation>About Vellix</translation>
    </message>
    <message>
        <source>Vellix 1.1 版</source>
        <translation>Vellix version 1.1</translation>
    </message>
    <message>
        <source>作者：Vellix 开发组</source>
        <translation>Authors: the Vellix developers</translation>
    </message>
    <message>
        <source>联系：请在项目的问题列表中留言</source>
        <translation>Contact: leave a note in the project&apos;s issue list</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>&apos;%1&apos; 不是内部或外部命令，也不是可运行的程序
或批处理文件。
</source>
        <translation>&apos;%1&apos; is not recognized as an internal or external command,
operable program or batch file.
</translation>
    </message>
    <message>
        <source>无法运行 %1: %2
</source>
        <translation>Cannot run %1: %2
</translation>
    </message>
    <message>
        <source>运行超过 %1 秒，已被终止。
</source>
        <translation>Ran longer than %1 seconds and was stopped.
</translation>
    </message>
    <message>
        <source>
…(中间省略 %1 字节)…
</source>
        <translation>
…(%1 bytes left out)…
</translation>
    </message>
</context>
<context>
    <name>BookCommands</name>
    <message>
        <source>输入文字</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>移动目录</source>
        <translation>Move Chapters</translation>
    </message>
    <message>
        <source>拆分目录</source>
        <translation>Split Chapter</translation>
    </message>
    <message>
        <source>合并到上一目录</source>
        <translation>Merge into Previous Chapter</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>设置书名</source>
        <translation>Set Book Name</translation>
    </message>
</context>
<context>
    <name>BookFile</name>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
</context>
<context>
    <name>BookFileWords</name>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>no permission</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>读写出错(磁盘或网络故障)</source>
        <translation>a read or write error (disk or network fault)</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>路径中有一段不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>路径太长</source>
        <translation>the path is too long</translation>
    </message>
    <message>
        <source>文件夹 %1 是只读的(没有在其中写文件的权限)</source>
        <translation>the folder %1 is read-only (no permission to write files in it)</translation>
    </message>
    <message>
        <source>文件夹 %1 在只读的文件系统上</source>
        <translation>the folder %1 is on a read-only file system</translation>
    </message>
    <message>
        <source>文件夹 %1 不存在</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>%1 不是文件夹</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>书名</source>
        <translation>the book name</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>the file name</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>the comment</translation>
    </message>
    <message>
        <source>输出文件夹</source>
        <translation>the output folder</translation>
    </message>
    <message>
        <source>手机预设</source>
        <translation>the phone preset</translation>
    </message>
    <message>
        <source>阅读器语言</source>
        <translation>the reader language</translation>
    </message>
    <message>
        <source>字体文件</source>
        <translation>the font file</translation>
    </message>
    <message>
        <source>原书文件的路径</source>
        <translation>the path of the original book file</translation>
    </message>
    <message>
        <source>值“%1”</source>
        <translation>the value &quot;%1&quot;</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>a view</translation>
    </message>
    <message>
        <source>触发器</source>
        <translation>a trigger</translation>
    </message>
    <message>
        <source>索引</source>
        <translation>an index</translation>
    </message>
    <message>
        <source>虚拟表</source>
        <translation>a virtual table</translation>
    </message>
    <message>
        <source>表</source>
        <translation>a table</translation>
    </message>
    <message>
        <source>已中断</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>保存被信号中断</source>
        <translation>saving was interrupted by a signal</translation>
    </message>
    <message>
        <source>缺少 Qt 的 SQLite 驱动(libqt6sql6-sqlite)</source>
        <translation>Qt&apos;s SQLite driver is missing (libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>没有读取它的权限</source>
        <translation>no permission to read it</translation>
    </message>
    <message>
        <source>SQLite 没有说明原因</source>
        <translation>SQLite gave no reason</translation>
    </message>
    <message>
        <source>没有写入的权限(文件或文件系统是只读的)</source>
        <translation>no permission to write (the file or the file system is read-only)</translation>
    </message>
    <message>
        <source>无法打开(文件夹不存在或没有权限)</source>
        <translation>cannot open it (the folder does not exist or there is no permission)</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>其中有超过 %1 字节的文字</source>
        <translation>it holds a text of more than %1 bytes</translation>
    </message>
    <message>
        <source>文件已损坏(%1)</source>
        <translation>the file is damaged (%1)</translation>
    </message>
    <message>
        <source>它是文件夹，不是书文件</source>
        <translation>it is a folder, not a book file</translation>
    </message>
    <message>
        <source>它是管道，不是普通文件</source>
        <translation>it is a pipe, not a regular file</translation>
    </message>
    <message>
        <source>它是设备，不是普通文件</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>它不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>文件在读取时变短了</source>
        <translation>the file became shorter while it was read</translation>
    </message>
    <message>
        <source>这不是 Vellix 的书文件</source>
        <translation>this is not a Vellix book file</translation>
    </message>
    <message>
        <source>文件不完整(只有 %1 字节)，可能没有传完或被截断</source>
        <translation>the file is incomplete (only %1 bytes); it may not have been copied in full or was cut short</translation>
    </message>
    <message>
        <source>文件不完整(只有 %1 字节，应有 %2 字节)，可能没有传完或被截断</source>
        <translation>the file is incomplete (only %1 bytes of %2); it may not have been copied in full or was cut short</translation>
    </message>
    <message>
        <source>文件已损坏(页大小 %1 不对)</source>
        <translation>the file is damaged (page size %1 is wrong)</translation>
    </message>
    <message>
        <source>它的部分改动还在日志文件 %1 中(保存它的程序可能还开着它)，请用那个程序关闭它后再打开</source>
        <translation>some of its changes are still in the journal file %1 (the program that saved it may still have it open); close it in that program, then open it again</translation>
    </message>
    <message>
        <source>它的一次改动没有写完(日志文件 %1 还在)</source>
        <translation>one of its changes was not finished (the journal file %1 is still there)</translation>
    </message>
    <message>
        <source>“%1”是%2而不是表，书文件只能有数据</source>
        <translation>&quot;%1&quot; is %2, not a table; a book file holds only data</translation>
    </message>
    <message>
        <source>表“%1”的列或类型与 Vellix 保存的不同</source>
        <translation>the columns or types of the table &quot;%1&quot; differ from what Vellix saves</translation>
    </message>
    <message>
        <source>它含有%1“%2”，书文件只能有 Vellix 保存的两个表</source>
        <translation>it contains %1 &quot;%2&quot;; a book file holds only the two tables Vellix saves</translation>
    </message>
    <message>
        <source>文件已损坏(缺少表 %1)</source>
        <translation>the file is damaged (the table %1 is missing)</translation>
    </message>
    <message>
        <source>文件已损坏(目录的序号不连续)</source>
        <translation>the file is damaged (the chapters&apos; numbers have gaps)</translation>
    </message>
    <message>
        <source>文件已损坏(书的值有 %1 个，最多 %2 个)</source>
        <translation>the file is damaged (the book has %1 values, at most %2)</translation>
    </message>
    <message>
        <source>文件已损坏(%1不是文字)</source>
        <translation>the file is damaged (%1 is not text)</translation>
    </message>
    <message>
        <source>文件已损坏(每个包的大小上限不是数字: %1)</source>
        <translation>the file is damaged (the package size limit is not a number: %1)</translation>
    </message>
    <message>
        <source>文件已损坏(阅读器语言不是 zh 或 en: %1)</source>
        <translation>the file is damaged (the reader language is not zh or en: %1)</translation>
    </message>
    <message>
        <source>文件已损坏(字体不是手机字体、内置字体或自动: %1)</source>
        <translation>the file is damaged (the font is not the phone&apos;s, built-in or automatic: %1)</translation>
    </message>
    <message>
        <source>第 %1 章的标题或正文不是文字(而是 %2、%3)</source>
        <translation>the title or text of chapter %1 is not text (but %2, %3)</translation>
    </message>
    <message>
        <source>第 %1 章的标题或正文太长(超过 %2 字节)</source>
        <translation>the title or text of chapter %1 is too long (more than %2 bytes)</translation>
    </message>
    <message>
        <source>它是由更新版本的 Vellix 保存的(格式版本 %1，本程序只认识到版本 %2)，请升级 Vellix</source>
        <translation>it was saved by a newer Vellix (format version %1; this program knows versions up to %2); please upgrade Vellix</translation>
    </message>
    <message>
        <source>文件已损坏(格式版本 %1)</source>
        <translation>the file is damaged (format version %1)</translation>
    </message>
    <message>
        <source>书有 %1 章，超过手机上的阅读器能容纳的 %2 章</source>
        <translation>the book has %1 chapters, more than the %2 the reader on the phone can hold</translation>
    </message>
    <message>
        <source>第 %1 章的标题含有控制字符 U+%2，标题只能是一行文字</source>
        <translation>the title of chapter %1 contains the control character U+%2; a title is one line of text</translation>
    </message>
    <message>
        <source>第 %1 章的标题太长(%2 字节，最多 %3 字节)</source>
        <translation>the title of chapter %1 is too long (%2 bytes, at most %3 bytes)</translation>
    </message>
    <message>
        <source>第 %1 章太长(%2 字节，一章最多 %3 字节，请拆分)</source>
        <translation>chapter %1 is too long (%2 bytes, a chapter holds at most %3 bytes; please split it)</translation>
    </message>
    <message>
        <source>%1太长(%2 字节，最多 %3 字节)</source>
        <translation>%1 is too long (%2 bytes, at most %3 bytes)</translation>
    </message>
    <message>
        <source>书文件太大(%1 MB，最多 %2 MB)</source>
        <translation>the book file is too large (%1 MB, at most %2 MB)</translation>
    </message>
    <message>
        <source>无法保存书文件 %1: %2</source>
        <translation>Cannot save the book file %1: %2</translation>
    </message>
    <message>
        <source>无法打开书文件 %1: %2</source>
        <translation>Cannot open the book file %1: %2</translation>
    </message>
</context>
<context>
    <name>BookOpenProgress</name>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>正在打开 %1…</source>
        <translation>Opening %1…</translation>
    </message>
</context>
<context>
    <name>BookStepWords</name>
    <message>
        <source>目录文件无法写入。</source>
        <translation>The chapter files cannot be written.</translation>
    </message>
    <message>
        <source>“%1”没有完成，书、目录列表和目录文件都保持原样。
%2</source>
        <translation>&quot;%1&quot; was not done; the book, the chapter list and the chapter files are as they were.
%2</translation>
    </message>
</context>
<context>
    <name>BookText</name>
    <message>
        <source>UTF-8 文本 (*.txt)</source>
        <translation>UTF-8 text (*.txt)</translation>
    </message>
    <message>
        <source>GB18030 文本 (*.txt)</source>
        <translation>GB18030 text (*.txt)</translation>
    </message>
    <message>
        <source>导入文本</source>
        <translation>Import Text</translation>
    </message>
    <message>
        <source>这本书还没有章节，没有可以导出的文本。</source>
        <translation>This book has no chapters yet; there is no text to export.</translation>
    </message>
    <message>
        <source>导出文本</source>
        <translation>Export Text</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>CConvertDlg</name>
    <message>
        <source>简繁转换</source>
        <translation>Simplified/Traditional Chinese</translation>
    </message>
    <message>
        <source>整本书(&amp;B)</source>
        <translation>Whole &amp;book</translation>
    </message>
    <message>
        <source>本目录(&amp;T)</source>
        <translation>&amp;This chapter</translation>
    </message>
    <message>
        <source>转换：</source>
        <translation>Convert:</translation>
    </message>
    <message>
        <source>范围：</source>
        <translation>Scope:</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDialogST</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>手机字体</source>
        <translation>Phone&apos;s font</translation>
    </message>
    <message>
        <source>内置字体(包里带上用到的每个字，包会大很多)</source>
        <translation>Built-in font (the package carries every character it uses; much larger packages)</translation>
    </message>
    <message>
        <source>自动(只带手机字符集里没有的字)</source>
        <translation>Automatic (carries only characters the phone&apos;s character set lacks)</translation>
    </message>
</context>
<context>
    <name>CImportDialog</name>
    <message>
        <source>读取文件时出错，没有导入。</source>
        <translation>An error occurred while reading the file; nothing was imported.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>简繁转换</source>
        <translation>Simplified/Traditional Chinese</translation>
    </message>
    <message>
        <source>正在转换简繁…</source>
        <translation>Converting between Simplified and Traditional Chinese…</translation>
    </message>
    <message>
        <source>已取消简繁转换，什么也没有改变。</source>
        <translation>The conversion was cancelled; nothing was changed.</translation>
    </message>
    <message>
        <source>简繁转换：没有需要转换的文字。</source>
        <translation>Simplified/Traditional conversion: no text needed converting.</translation>
    </message>
    <message numerus="yes">
        <source>已转换 %n 个目录。“撤消”可以恢复。</source>
        <translation>
            <numerusform>Converted %n chapter. &quot;Undo&quot; takes it back.</numerusform>
            <numerusform>Converted %n chapters. &quot;Undo&quot; takes it back.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CSendToPhoneDlg</name>
    <message>
        <source>发送到手机</source>
        <translation>Send to Phone</translation>
    </message>
    <message>
        <source>手机和电脑连在同一个网络（同一个 Wi-Fi）时，用手机扫描二维码或在手机浏览器中输入网址，打开安装页：Java 手机点“安装”，Android 上的 J2ME 模拟器点“下载 JAR”，没有 Java 的手机可以在浏览器中阅读。</source>
        <translation>With the phone and the computer on the same network (the same Wi-Fi), scan the QR code with the phone or type the address into the phone&apos;s browser to open the install page: a Java phone chooses &quot;Install&quot;, a J2ME emulator on Android chooses &quot;Download JAR&quot;, and a phone without Java can read the book in its browser.</translation>
    </message>
    <message>
        <source>本书</source>
        <translation>This book</translation>
    </message>
    <message>
        <source>文件夹中的所有书</source>
        <translation>Every book in the folder</translation>
    </message>
    <message>
        <source>地址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>端口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>任选</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>开始发送</source>
        <translation>Start Sending</translation>
    </message>
    <message>
        <source>安装页：</source>
        <translation>Install page:</translation>
    </message>
    <message>
        <source>在浏览器中阅读：</source>
        <translation>Read in the browser:</translation>
    </message>
    <message>
        <source>每个包的网址（.jad 用于安装，.jar 用于模拟器）：</source>
        <translation>Each package&apos;s address (.jad to install, .jar for emulators):</translation>
    </message>
    <message>
        <source>记录：</source>
        <translation>Log:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>无法发送到手机：%1</source>
        <translation>Cannot send to the phone: %1</translation>
    </message>
    <message>
        <source>不发送：%1</source>
        <translation>Not sent: %1</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>开始在 %1 端口 %2 上发送</source>
        <translation>Sending on %1 port %2</translation>
    </message>
    <message>
        <source>已停止发送</source>
        <translation>Stopped sending</translation>
    </message>
    <message>
        <source>点“开始发送”后显示网址</source>
        <translation>The addresses appear after &quot;Start Sending&quot;</translation>
    </message>
    <message>
        <source>正在读取要发送的书…</source>
        <translation>Reading the books to send…</translation>
    </message>
    <message>
        <source>已取消，没有开始发送。</source>
        <translation>Cancelled; sending did not start.</translation>
    </message>
</context>
<context>
    <name>ChapterInput</name>
    <message>
        <source>%1 太大，文本文件不能超过 %2 MB</source>
        <translation>%1 is too large; a text file may not exceed %2 MB</translation>
    </message>
    <message>
        <source>%1 太长(超过 %2 字节)，一章最多 %3 字节，可用 --split 分章</source>
        <translation>%1 is too long (more than %2 bytes); a chapter holds at most %3 bytes; use --split to split it into chapters</translation>
    </message>
    <message>
        <source>，可用 --encoding 指定编码，或用 --bad-bytes replace 替换</source>
        <translation>; use --encoding to name its encoding, or --bad-bytes replace to replace them</translation>
    </message>
    <message>
        <source>，可用 --encoding 指定编码</source>
        <translation>; use --encoding to name its encoding</translation>
    </message>
</context>
<context>
    <name>ChapterListModel</name>
    <message>
        <source>
太长，制作时会被拒绝：请拆分这个目录。</source>
        <translation>
Too long; the make will refuse it: please split this chapter.</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>%1
%2 个字，存储为 %3 字节（上限 %4 字节）</source>
        <translation>%1
%2 characters, stored as %3 bytes (limit %4 bytes)</translation>
    </message>
    <message>
        <source>%1
%2 个字，存储为至多 %3 字节（上限 %4 字节）</source>
        <translation>%1
%2 characters, stored as at most %3 bytes (limit %4 bytes)</translation>
    </message>
    <message>
        <source>
在 %1×%2 的手机上（%3字）共 %4 页</source>
        <translation>
%4 pages on a %1×%2 phone (%3 text)</translation>
    </message>
</context>
<context>
    <name>CommandLineMake</name>
    <message>
        <source>已被 %1 中断，未完成的文件没有写入</source>
        <translation>Interrupted by %1; the unfinished files were not written</translation>
    </message>
    <message>
        <source>已保存书文件 %1</source>
        <translation>Saved the book file %1</translation>
    </message>
    <message>
        <source>序号	标题	字数</source>
        <translation>No.	Title	Characters</translation>
    </message>
    <message>
        <source>输出文件夹 %1 中的 %2 不是 Vellix 制作的包，没有替换；要替换它们，请加 --overwrite</source>
        <translation>%2 in the output folder %1 are not packages Vellix made and were not replaced; to replace them, add --overwrite</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>没有一章可以制作，没有制作</source>
        <translation>No chapter can be made; nothing was made</translation>
    </message>
    <message>
        <source>书文件 %1 中没有目录，没有制作</source>
        <translation>The book file %1 has no chapters; nothing was made</translation>
    </message>
    <message>
        <source>已把 %1 章导出到 %2</source>
        <translation>Exported %1 chapters to %2</translation>
    </message>
    <message>
        <source>无法发送: 找不到发送程序 vellix-serve(应与 vellix-make 一起安装)</source>
        <translation>Cannot send: the sending program vellix-serve was not found (it is installed with vellix-make)</translation>
    </message>
    <message>
        <source>无法发送: 无法启动 %1: %2</source>
        <translation>Cannot send: cannot start %1: %2</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>the file name</translation>
    </message>
    <message>
        <source>书名“%1”取自%2</source>
        <translation>The book name &quot;%1&quot; was taken from %2</translation>
    </message>
    <message>
        <source>(不确定: 跳过了网站名或网址，可用 --book-name 指定)</source>
        <translation>(uncertain: a site name or web address was skipped; --book-name sets the name)</translation>
    </message>
    <message>
        <source>分章得到 %1 章，超过书最多能容纳的 %2 章，没有保存；可用 --split volumes 只按卷标题分章，或用 --split size --chapter-chars %3 按字数分章</source>
        <translation>Splitting gives %1 chapters, more than the %2 chapters a book can hold; nothing was saved. --split volumes splits only at volume headings, or --split size --chapter-chars %3 splits by length</translation>
    </message>
</context>
<context>
    <name>ConvertDlg</name>
    <message>
        <source>简→繁</source>
        <translation>Simplified → Traditional</translation>
    </message>
    <message>
        <source>繁→简</source>
        <translation>Traditional → Simplified</translation>
    </message>
    <message>
        <source>繁→简(台湾用语)</source>
        <translation>Traditional → Simplified (Taiwan phrases)</translation>
    </message>
    <message>
        <source>繁→简(香港)</source>
        <translation>Traditional → Simplified (Hong Kong)</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DialogADD</name>
    <message>
        <source>添加文章</source>
        <translation>Add Chapter</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>DialogST</name>
    <message>
        <source>不分卷</source>
        <translation>No volumes</translation>
    </message>
    <message>
        <source>书名</source>
        <translation>Book name</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>输出文件夹</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>浏览…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>每个包不超过</source>
        <translation>Each package at most</translation>
    </message>
    <message>
        <source>手机预设</source>
        <translation>Phone preset</translation>
    </message>
    <message>
        <source>, ASCII 文件名</source>
        <translation>, ASCII file names</translation>
    </message>
    <message>
        <source>注释还可输入 %1 字节</source>
        <translation>%1 more bytes fit in the comment</translation>
    </message>
    <message>
        <source>注释超出 %1 字节，制作时将被拒绝</source>
        <translation>The comment is %1 bytes too long; the make will refuse it</translation>
    </message>
    <message>
        <source>阅读器语言</source>
        <translation>Reader language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>太大的章在包中分开</source>
        <translation>Cut chapters too large for a package</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>FileErrorReport</name>
    <message>
        <source>命令执行失败。</source>
        <translation>The command failed.</translation>
    </message>
</context>
<context>
    <name>FileErrorWords</name>
    <message>
        <source>%1 没有发生错误。</source>
        <translation>No error occurred with %1.</translation>
    </message>
    <message>
        <source>没有找到 %1。</source>
        <translation>%1 was not found.</translation>
    </message>
    <message>
        <source>%1 包含无效的路径。</source>
        <translation>%1 contains an invalid path.</translation>
    </message>
    <message>
        <source>无法打开 %1，因为打开的文件太多。</source>
        <translation>Cannot open %1: too many files are open.</translation>
    </message>
    <message>
        <source>拒绝访问 %1。</source>
        <translation>Access to %1 was denied.</translation>
    </message>
    <message>
        <source>使用了与 %1 关联的无效文件句柄。</source>
        <translation>An invalid file handle was used with %1.</translation>
    </message>
    <message>
        <source>无法删除 %1，因为它正在使用中。</source>
        <translation>Cannot remove %1: it is in use.</translation>
    </message>
    <message>
        <source>无法创建 %1，因为目录已满。</source>
        <translation>Cannot create %1: the directory is full.</translation>
    </message>
    <message>
        <source>在 %1 上定位失败。</source>
        <translation>Seeking in %1 failed.</translation>
    </message>
    <message>
        <source>访问 %1 时发生硬件输入输出错误。</source>
        <translation>A hardware I/O error occurred while accessing %1.</translation>
    </message>
    <message>
        <source>访问 %1 时发生共享冲突，它正被另一个程序使用。</source>
        <translation>A sharing violation occurred while accessing %1: another program is using it.</translation>
    </message>
    <message>
        <source>锁定 %1 时发生冲突。</source>
        <translation>A locking violation occurred while locking %1.</translation>
    </message>
    <message>
        <source>写入 %1 时磁盘已满。</source>
        <translation>The disk was full while writing %1.</translation>
    </message>
    <message>
        <source>访问 %1 时试图越过文件末尾。</source>
        <translation>An attempt was made to access %1 past its end.</translation>
    </message>
    <message>
        <source>访问 %1 时发生未知错误。</source>
        <translation>An unknown error occurred while accessing %1.</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>the file</translation>
    </message>
</context>
<context>
    <name>FindReplaceDlg</name>
    <message>
        <source>查找内容(&amp;N):</source>
        <translation>Fi&amp;nd what:</translation>
    </message>
    <message>
        <source>替换为(&amp;P):</source>
        <translation>Re&amp;place with:</translation>
    </message>
    <message>
        <source>正则表达式中 $1 是第一组，$$ 是 $</source>
        <translation>In a regular expression $1 is the first group, $$ is $</translation>
    </message>
    <message>
        <source>正则表达式(&amp;X)</source>
        <translation>Regular e&amp;xpression</translation>
    </message>
    <message>
        <source>区分大小写(&amp;C)</source>
        <translation>Match &amp;case</translation>
    </message>
    <message>
        <source>整本书(&amp;B)</source>
        <translation>Whole &amp;book</translation>
    </message>
    <message>
        <source>本目录(&amp;T)</source>
        <translation>&amp;This chapter</translation>
    </message>
    <message>
        <source>查找下一个(&amp;F)</source>
        <translation>&amp;Find Next</translation>
    </message>
    <message>
        <source>查找上一个(&amp;V)</source>
        <translation>Find Pre&amp;vious</translation>
    </message>
    <message>
        <source>全部查找(&amp;L)</source>
        <translation>Find A&amp;ll</translation>
    </message>
    <message>
        <source>替换(&amp;R)</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>全部替换(&amp;A)</source>
        <translation>Replace &amp;All</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>这本书还没有目录，没有可以查找的文字。</source>
        <translation>This book has no chapters yet; there is no text to search.</translation>
    </message>
    <message>
        <source>已取消，什么也没有改变。</source>
        <translation>Cancelled; nothing was changed.</translation>
    </message>
    <message>
        <source>%1找不到“%2”。</source>
        <translation>%1&quot;%2&quot; was not found.</translation>
    </message>
    <message>
        <source>本目录中</source>
        <translation>In this chapter </translation>
    </message>
    <message>
        <source>正在查找…</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>已查到书的末尾，从开头继续。</source>
        <translation>Reached the end of the book; continuing from the beginning.</translation>
    </message>
    <message>
        <source>已查到本目录的末尾，从开头继续。</source>
        <translation>Reached the end of this chapter; continuing from the beginning.</translation>
    </message>
    <message>
        <source>已查到书的开头，从末尾继续。</source>
        <translation>Reached the beginning of the book; continuing from the end.</translation>
    </message>
    <message>
        <source>已查到本目录的开头，从末尾继续。</source>
        <translation>Reached the beginning of this chapter; continuing from the end.</translation>
    </message>
    <message>
        <source>共找到 %1 处，列出前 %2 处。</source>
        <translation>Found %1 matches; the first %2 are listed.</translation>
    </message>
    <message>
        <source>共找到 %1 处。</source>
        <translation>Found %1 matches.</translation>
    </message>
    <message>
        <source>这一处所在的目录已经删除。</source>
        <translation>The chapter of this match has been deleted.</translation>
    </message>
    <message>
        <source>目录已改动，没有第 %1 行了。</source>
        <translation>The chapter has changed; it no longer has a line %1.</translation>
    </message>
    <message>
        <source>目录已改动，这一处已经不在原处。</source>
        <translation>The chapter has changed; this match is no longer where it was.</translation>
    </message>
    <message>
        <source>已替换 1 处。</source>
        <translation>Replaced 1 match.</translation>
    </message>
    <message>
        <source>正在替换…</source>
        <translation>Replacing…</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>范围：</source>
        <translation>Scope:</translation>
    </message>
    <message>
        <source>已替换 %1 处（%2 个目录）。“撤消”可以恢复。</source>
        <translation>Replaced %1 matches (in %2 chapters). &quot;Undo&quot; takes it back.</translation>
    </message>
    <message>
        <source>也查找标题(&amp;I)</source>
        <translation>Also &amp;in titles</translation>
    </message>
    <message>
        <source>“全部替换”也替换目录标题中的每一处，与正文一起作为一步撤消</source>
        <translation>&quot;Replace All&quot; also replaces every match in the chapter titles, undone in one step with the texts</translation>
    </message>
    <message>
        <source>已替换正文 %1 处（%2 个目录）、标题 %3 处（%4 个标题）。“撤消”可以恢复。</source>
        <translation>Replaced %1 matches in the texts (%2 chapters) and %3 in the titles (%4 titles). &quot;Undo&quot; takes it back.</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>黑色</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>褐红色</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>橄榄色</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>深蓝色</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>深青色</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>银色</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>酸橙色</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫红色</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>水绿色</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>颜色(&amp;C):</source>
        <translation>&amp;Colour:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>AaBbYyZz 中文字体示例</source>
        <translation>AaBbYyZz 中文字体示例</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>导入文本</source>
        <translation>Import Text</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>读取为</source>
        <translation>Read as</translation>
    </message>
    <message>
        <source>编码</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation>Add Files…</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>按章节标题</source>
        <translation>By chapter headings</translation>
    </message>
    <message>
        <source>按字数</source>
        <translation>By length</translation>
    </message>
    <message>
        <source> 字</source>
        <translation> characters</translation>
    </message>
    <message>
        <source>加在下一章的标题前</source>
        <translation>Put before the next chapter&apos;s title</translation>
    </message>
    <message>
        <source>单独成为一章</source>
        <translation>Make a chapter of its own</translation>
    </message>
    <message>
        <source>删去</source>
        <translation>Drop</translation>
    </message>
    <message>
        <source>合并句中断开的行</source>
        <translation>Join lines broken mid-sentence</translation>
    </message>
    <message>
        <source>删除空行</source>
        <translation>Delete blank lines</translation>
    </message>
    <message>
        <source>删除行首缩进</source>
        <translation>Delete indentation at line starts</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>字数</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>正在读取… %p%</source>
        <translation>Reading… %p%</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>替换后导入</source>
        <translation>Replace and Import</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>请添加要导入的文本文件。</source>
        <translation>Please add the text files to import.</translation>
    </message>
    <message>
        <source>。请为它选择其他编码，或按“替换后导入”把每处换成 � 后导入。</source>
        <translation>. Please choose another encoding for it, or press &quot;Replace and Import&quot; to import it with each one replaced by �.</translation>
    </message>
    <message>
        <source>共 %1 章，%2 字</source>
        <translation>%1 chapters, %2 characters</translation>
    </message>
    <message>
        <source>不分章（每个文件一章）</source>
        <translation>No split (one chapter per file)</translation>
    </message>
    <message>
        <source>只按卷标题</source>
        <translation>Volume headings only</translation>
    </message>
    <message>
        <source>空：第N章、序章、番外、Chapter N 等</source>
        <translation>Empty: 第N章, 序章, 番外, Chapter N and the like</translation>
    </message>
    <message>
        <source>删除网站广告</source>
        <translation>Drop site adverts</translation>
    </message>
    <message>
        <source>章名保留前缀</source>
        <translation>Keep heading prefixes</translation>
    </message>
    <message>
        <source>保留标题前网站留下的“正文”“《书名》目录”、网址等，默认只保留标题本身</source>
        <translation>Keep what sites leave before a heading (&quot;正文&quot;, &quot;《书名》目录&quot;, web addresses…); by default only the heading itself is kept</translation>
    </message>
    <message>
        <source>不转换简繁</source>
        <translation>No Chinese conversion</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>替换为</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>正则表达式</source>
        <translation>Regular expression</translation>
    </message>
    <message>
        <source>只替换章名</source>
        <translation>Titles only</translation>
    </message>
    <message>
        <source>书名：</source>
        <translation>Book name:</translation>
    </message>
    <message>
        <source>分章：</source>
        <translation>Split:</translation>
    </message>
    <message>
        <source>标题规则（正则表达式）：</source>
        <translation>Heading rule (regular expression):</translation>
    </message>
    <message>
        <source>卷标题（第N卷）：</source>
        <translation>Volume headings (第N卷):</translation>
    </message>
    <message>
        <source>每章字数：</source>
        <translation>Characters a chapter:</translation>
    </message>
    <message>
        <source>整理：</source>
        <translation>Clean up:</translation>
    </message>
    <message>
        <source>替换：</source>
        <translation>Replace:</translation>
    </message>
    <message>
        <source>只按卷标题分章</source>
        <translation>Split at Volume Headings Only</translation>
    </message>
    <message>
        <source>按字数分章</source>
        <translation>Split by Length</translation>
    </message>
    <message>
        <source>替换的</source>
        <translation>The replacement&apos;s </translation>
    </message>
    <message>
        <source>自动：%1</source>
        <translation>Automatic: %1</translation>
    </message>
    <message>
        <source>（无法读取）</source>
        <translation> (cannot be read)</translation>
    </message>
    <message>
        <source>（%1 处无法解码）</source>
        <translation> (%1 bytes cannot be decoded)</translation>
    </message>
    <message>
        <source>分章得到 %1 章，加上书中已有的 %2 章，超过书最多能容纳的 %3 章。可以只按卷标题分章，或按字数分章(每章约 %4 字)，或取消。</source>
        <translation>Splitting gives %1 chapters; with the book&apos;s %2 chapters that is more than the %3 chapters a book can hold. You can split at volume headings only, or by length (about %4 characters a chapter), or cancel.</translation>
    </message>
    <message>
        <source>作者：</source>
        <translation>Author:</translation>
    </message>
</context>
<context>
    <name>ImportWords</name>
    <message>
        <source>文本</source>
        <translation>text</translation>
    </message>
    <message>
        <source>%1 是压缩包，但其中没有 EPUB 或 FB2 电子书，无法导入</source>
        <translation>%1 is an archive but holds no EPUB or FB2 book; it cannot be imported</translation>
    </message>
    <message>
        <source>%1 不是有效的 %2 文件，压缩包无法读取%3</source>
        <translation>%1 is not a valid %2 file: the archive cannot be read%3</translation>
    </message>
    <message>
        <source>%1 不是有效的 EPUB：缺少或无法读取 %2%3</source>
        <translation>%1 is not a valid EPUB: %2 is missing or cannot be read%3</translation>
    </message>
    <message>
        <source>%1 不是有效的 %2 文件%3</source>
        <translation>%1 is not a valid %2 file%3</translation>
    </message>
    <message>
        <source>%1 不是有效的 %2：缺少或无法读取 %3%4</source>
        <translation>%1 is not a valid %2: %3 is missing or cannot be read%4</translation>
    </message>
    <message>
        <source>%1 受 DRM 保护，无法导入%2</source>
        <translation>%1 is protected by DRM and cannot be imported%2</translation>
    </message>
    <message>
        <source>%1 中没有文字(只有图片或空白)，无法导入</source>
        <translation>%1 has no text (only pictures or blank space); it cannot be imported</translation>
    </message>
    <message>
        <source>%1 中的文件名“%2”指向压缩包以外，为安全起见拒绝导入</source>
        <translation>A file name in %1, &quot;%2&quot;, points outside the archive; refused for safety</translation>
    </message>
    <message>
        <source>%1 中的文件太多(%2 个，最多 %3 个)，拒绝导入</source>
        <translation>%1 holds too many files (%2, at most %3); refused</translation>
    </message>
    <message>
        <source>%1 太大，不能超过 %2 MB</source>
        <translation>%1 is too large: at most %2 MB</translation>
    </message>
    <message>
        <source>%1 太大：解压到 %2 时超过了上限(每个文件 %3 MB，共 %4 MB)，拒绝导入</source>
        <translation>%1 is too large: unpacking %2 went over the limit (%3 MB a file, %4 MB in all); refused</translation>
    </message>
    <message>
        <source>%1%2 的标记嵌套太深，不像是书，拒绝导入</source>
        <translation>%1%2: the markup is nested too deeply for a book; refused</translation>
    </message>
    <message>
        <source> 中的 </source>
        <translation>, entry </translation>
    </message>
    <message>
        <source>%1 中的 %2 解压后比压缩时大 %3 倍以上，可能是恶意的压缩包，拒绝导入</source>
        <translation>%2 in %1 unpacks to more than %3 times its packed size; it may be a malicious archive; refused</translation>
    </message>
    <message>
        <source>%1 张图片以“%2”标出</source>
        <translation>%1 pictures marked as &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 个不是文字的文档未导入</source>
        <translation>%1 documents that are not text were not imported</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1: 删除网站广告 %2 处</source>
        <translation>%1: %2 site adverts dropped</translation>
    </message>
    <message>
        <source>
  … 共 %1 处</source>
        <translation>
  … %1 in all</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在停止…</source>
        <translation>Stopping…</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>--language 后面缺少语言(zh_CN 或 en)</source>
        <translation>--language needs a language (zh_CN or en)</translation>
    </message>
    <message>
        <source>未知的语言: %1(可用 zh_CN 或 en)</source>
        <translation>Unknown language: %1 (use zh_CN or en)</translation>
    </message>
</context>
<context>
    <name>LeftoverWords</name>
    <message>
        <source>无法建立文件夹 %1，上次留下的目录文件无法移开</source>
        <translation>Cannot create the folder %1; the chapter files left last time cannot be moved away</translation>
    </message>
    <message>
        <source>无法把上次留下的目录文件 %1 移到 %2: %3</source>
        <translation>Cannot move the chapter file %1 left last time to %2: %3</translation>
    </message>
    <message>
        <source>无法读取目录文件 %1: %2</source>
        <translation>Cannot read the chapter file %1: %2</translation>
    </message>
</context>
<context>
    <name>ListenWords</name>
    <message>
        <source>端口应为 0 到 65535 的整数(0 表示任选一个空闲端口): %1</source>
        <translation>The port should be a whole number from 0 to 65535 (0 picks any free port): %1</translation>
    </message>
    <message>
        <source>不是 IP 地址: %1</source>
        <translation>Not an IP address: %1</translation>
    </message>
</context>
<context>
    <name>MainFrm</name>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>手机预览</source>
        <translation>Phone Preview</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>建立新书</source>
        <translation>Start a new book</translation>
    </message>
    <message>
        <source>打开…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>打开一本书</source>
        <translation>Open a book</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存这本书</source>
        <translation>Save this book</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>用新的文件名保存这本书</source>
        <translation>Save this book under a new file name</translation>
    </message>
    <message>
        <source>导入文本…</source>
        <translation>Import Text…</translation>
    </message>
    <message>
        <source>把文本文件分章后加到书的末尾</source>
        <translation>Split text files into chapters and add them at the end of the book</translation>
    </message>
    <message>
        <source>导出文本…</source>
        <translation>Export Text…</translation>
    </message>
    <message>
        <source>把整本书写成一个文本文件</source>
        <translation>Write the whole book into one text file</translation>
    </message>
    <message>
        <source>发送到手机…</source>
        <translation>Send to Phone…</translation>
    </message>
    <message>
        <source>最近的书</source>
        <translation>Recent Books</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>Font Settings</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background Colour</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档</source>
        <translation>Quit the application; prompts to save the document</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>增加目录</source>
        <translation>Add Chapter</translation>
    </message>
    <message>
        <source>设置书名</source>
        <translation>Set Book Name</translation>
    </message>
    <message>
        <source>删除最后目录</source>
        <translation>Delete Last Chapter</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>制作</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>插入目录…</source>
        <translation>Insert Chapter…</translation>
    </message>
    <message>
        <source>在所选目录之前插入一个目录</source>
        <translation>Insert a chapter before the selected one</translation>
    </message>
    <message>
        <source>删除所选目录</source>
        <translation>Delete Selected Chapters</translation>
    </message>
    <message>
        <source>删除所选的目录和它们的文字</source>
        <translation>Delete the selected chapters and their text</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>把所选目录上移一位</source>
        <translation>Move the selected chapters up one place</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>把所选目录下移一位</source>
        <translation>Move the selected chapters down one place</translation>
    </message>
    <message>
        <source>拆分目录</source>
        <translation>Split Chapter</translation>
    </message>
    <message>
        <source>光标后的文字成为下面的新目录</source>
        <translation>The text after the cursor becomes a new chapter below</translation>
    </message>
    <message>
        <source>合并到上一目录</source>
        <translation>Merge into Previous Chapter</translation>
    </message>
    <message>
        <source>把所选目录的文字接到上一目录的末尾</source>
        <translation>Append the selected chapter&apos;s text to the end of the previous chapter</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>撤消最后一步操作</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>重做(&amp;R)	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>重做撤消的一步操作</source>
        <translation>Redo the undone action</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上</source>
        <translation>Cut the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上</source>
        <translation>Copy the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>插入剪贴板内容</source>
        <translation>Insert the clipboard&apos;s contents</translation>
    </message>
    <message>
        <source>查找(&amp;F)…	Ctrl+F</source>
        <translation>&amp;Find…	Ctrl+F</translation>
    </message>
    <message>
        <source>在整本书或本目录中查找文字或正则表达式</source>
        <translation>Find text or a regular expression in the whole book or this chapter</translation>
    </message>
    <message>
        <source>替换(&amp;E)…	Ctrl+H</source>
        <translation>R&amp;eplace…	Ctrl+H</translation>
    </message>
    <message>
        <source>在整本书或本目录中替换文字或正则表达式</source>
        <translation>Replace text or a regular expression in the whole book or this chapter</translation>
    </message>
    <message>
        <source>查找下一个(&amp;N)	F3</source>
        <translation>Find &amp;Next	F3</translation>
    </message>
    <message>
        <source>查找下一处</source>
        <translation>Find the next match</translation>
    </message>
    <message>
        <source>查找上一个(&amp;V)	Shift+F3</source>
        <translation>Find Pre&amp;vious	Shift+F3</translation>
    </message>
    <message>
        <source>查找上一处</source>
        <translation>Find the previous match</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏</source>
        <translation>Show or hide the toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>手机预览(&amp;P)</source>
        <translation>&amp;Phone Preview</translation>
    </message>
    <message>
        <source>显示或隐藏手机预览：当前目录在手机上的样子</source>
        <translation>Show or hide the phone preview: how the current chapter looks on a phone</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于 (&amp;A)...</source>
        <translation>&amp;About…</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权</source>
        <translation>Show the program&apos;s information, version and copyright</translation>
    </message>
    <message>
        <source>正在制作…</source>
        <translation>Making…</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>确定要退出吗？</source>
        <translation>Do you really want to exit?</translation>
    </message>
    <message>
        <source>撤消“%1”</source>
        <translation>Undo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>重做“%1”</source>
        <translation>Redo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>插入目录</source>
        <translation>Insert Chapter</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>要删除目录“%1”和它的文字吗？</source>
        <translation>Delete the chapter &quot;%1&quot; and its text?</translation>
    </message>
    <message>
        <source>
可以用“撤消”恢复。</source>
        <translation>
&quot;Undo&quot; takes it back.</translation>
    </message>
    <message>
        <source>最后一个目录“%1”有 %2 个字。要删除它吗？
可以用“撤消”恢复。</source>
        <translation>The last chapter &quot;%1&quot; has %2 characters. Delete it?
&quot;Undo&quot; takes it back.</translation>
    </message>
    <message>
        <source>已导入 %1 章</source>
        <translation>Imported %1 chapters</translation>
    </message>
    <message>
        <source>已把 %1 章导出到 %2</source>
        <translation>Exported %1 chapters to %2</translation>
    </message>
    <message>
        <source>打包程序</source>
        <translation>Archive Writer</translation>
    </message>
    <message>
        <source>JDK 的 jar 工具</source>
        <translation>The JDK&apos;s jar tool</translation>
    </message>
    <message>
        <source>制作时用程序内置的打包程序生成压缩包，同一本书每次得到相同的文件</source>
        <translation>Make the archives with the program&apos;s built-in writer; the same book gives the same files every time</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>输出文件夹 %1 中的 %2 不是 Vellix 制作的包。
要用这次制作的书替换它们吗？</source>
        <translation>%2 in the output folder %1 are not packages Vellix made.
Replace them with this make&apos;s book?</translation>
    </message>
    <message>
        <source>没有替换 %1，这次没有制作。</source>
        <translation>%1 were not replaced; nothing was made this time.</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>跟随系统环境</source>
        <translation>As the System Environment Says</translation>
    </message>
    <message>
        <source>下次启动 Vellix 时使用这种语言</source>
        <translation>Use this language from the next start of Vellix</translation>
    </message>
    <message>
        <source>Vellix 下次启动时使用新的语言。</source>
        <translation>Vellix will use the new language from its next start.</translation>
    </message>
    <message>
        <source>在局域网上把做好的包发送到手机（网址和二维码）</source>
        <translation>Send the made packages to a phone over the local network (addresses and QR codes)</translation>
    </message>
    <message>
        <source>正在制作电子书。要取消制作并关闭窗口吗？
（输出文件夹中以前的文件不会改变）</source>
        <translation>An e-book is being made. Cancel the make and close the window?
(The earlier files in the output folder will not change)</translation>
    </message>
    <message>
        <source>要删除所选的 %1 个目录（从“%2”起）和它们的文字吗？</source>
        <translation>Delete the %1 selected chapters (from &quot;%2&quot; on) and their text?</translation>
    </message>
    <message>
        <source>要把所选目录“%1”的文字接到上一目录“%2”的末尾吗？
可以用“撤消”恢复。</source>
        <translation>Append the text of the selected chapter &quot;%1&quot; to the end of the previous chapter &quot;%2&quot;?
&quot;Undo&quot; takes it back.</translation>
    </message>
    <message>
        <source>无法发送到手机：%1</source>
        <translation>Cannot send to the phone: %1</translation>
    </message>
    <message>
        <source>制作时用 JDK 的 jar 工具生成压缩包（需要安装 JDK）</source>
        <translation>Make the archives with the JDK&apos;s jar tool (a JDK must be installed)</translation>
    </message>
    <message>
        <source>内置打包程序（不需要 Java）</source>
        <translation>Built-in archive writer (no Java needed)</translation>
    </message>
    <message>
        <source>这本书的书文件指定把包放到 %1。
这个文件夹不在书文件所在的文件夹中，书文件也不是您在本机保存在这里的。
要把做好的包放到这个文件夹吗？（选“否”不制作，可在“设置书名”中另选输出文件夹）</source>
        <translation>This book&apos;s file says to put the packages in %1.
That folder is not in the book file&apos;s folder, and the book file was not saved here on this computer.
Put the made packages in that folder? (&quot;No&quot; makes nothing; another output folder can be chosen under &quot;Set Book Name&quot;)</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>简繁转换(&amp;J)…</source>
        <translation>Simplified/Traditional &amp;Chinese…</translation>
    </message>
    <message>
        <source>把整本书或本目录的正文和标题在简体和繁体之间转换</source>
        <translation>Convert the whole book&apos;s or this chapter&apos;s texts and titles between Simplified and Traditional Chinese</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>一个包用 JDK 的 jar 工具，分卷用内置打包程序；没有安装 JDK 时都用内置打包程序</source>
        <translation>The JDK&apos;s jar tool for one package, the built-in writer for volumes; the built-in writer for both when no JDK is installed</translation>
    </message>
</context>
<context>
    <name>MakeJob</name>
    <message>
        <source>没有替换 %1</source>
        <translation>%1 were not replaced</translation>
    </message>
    <message>
        <source>无法开始制作：%1</source>
        <translation>Cannot start the make: %1</translation>
    </message>
</context>
<context>
    <name>MakeOptions</name>
    <message>
        <source>%1 需要一个值</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>--max-jar-kb 需要一个不小于0的整数(KB): %1</source>
        <translation>--max-jar-kb needs a whole number of at least 0 (KB): %1</translation>
    </message>
    <message>
        <source>没有这个手机预设: %1(用 --list-presets 列出全部)</source>
        <translation>No such phone preset: %1 (--list-presets lists them all)</translation>
    </message>
    <message>
        <source>未知的编码: %1</source>
        <translation>Unknown encoding: %1</translation>
    </message>
    <message>
        <source>--bad-bytes 只能是 refuse 或 replace: %1</source>
        <translation>--bad-bytes must be refuse or replace: %1</translation>
    </message>
    <message>
        <source>--replace 需要两个值: 正则表达式和替换文本</source>
        <translation>--replace needs two values: a regular expression and a replacement text</translation>
    </message>
    <message>
        <source>--replace 的</source>
        <translation>--replace: </translation>
    </message>
    <message>
        <source>--volume-headings 只能是 prefix、chapter 或 drop: %1</source>
        <translation>--volume-headings must be prefix, chapter or drop: %1</translation>
    </message>
    <message>
        <source>--chapter-chars 需要一个正整数: %1</source>
        <translation>--chapter-chars needs a positive whole number: %1</translation>
    </message>
    <message>
        <source>--export-encoding 只能是 UTF-8 或 GB18030: %1</source>
        <translation>--export-encoding must be UTF-8 or GB18030: %1</translation>
    </message>
    <message>
        <source>未知的选项: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>--title 后面缺少章节文件</source>
        <translation>--title is not followed by a chapter file</translation>
    </message>
    <message>
        <source>--book 和章节文件不能同时使用</source>
        <translation>--book and chapter files cannot be used together</translation>
    </message>
    <message>
        <source>--no-make 只能和 --save-book 一起使用</source>
        <translation>--no-make can only be used with --save-book</translation>
    </message>
    <message>
        <source>%1 需要与 --split 一起使用</source>
        <translation>%1 needs --split</translation>
    </message>
    <message>
        <source>--serve-only 需要与 --serve [地址:]端口 一起使用</source>
        <translation>--serve-only needs --serve [ADDRESS:]PORT</translation>
    </message>
    <message>
        <source>--serve-only 需要 --file-name(或 --book)</source>
        <translation>--serve-only needs --file-name (or --book)</translation>
    </message>
    <message>
        <source>需要 --file-name(或 --book)</source>
        <translation>--file-name (or --book) is needed</translation>
    </message>
    <message>
        <source>需要 --book-name 和 --file-name(或 --book)</source>
        <translation>--book-name and --file-name (or --book) are needed</translation>
    </message>
    <message>
        <source>没有章节文件: 请给出要制作的 CHAPTER.txt(或用 --book 指定书文件)</source>
        <translation>No chapter files: give the CHAPTER.txt files to make (or a book file with --book)</translation>
    </message>
    <message>
        <source>上限不变</source>
        <translation>limit unchanged</translation>
    </message>
    <message>
        <source>不分卷</source>
        <translation>no volumes</translation>
    </message>
    <message>
        <source>	文件名只用 ASCII</source>
        <translation>	ASCII file names only</translation>
    </message>
    <message>
        <source>用法见 vellix-make --help</source>
        <translation>See vellix-make --help for usage</translation>
    </message>
    <message>
        <source>--split 只能是 headings、volumes、size 或 none: %1</source>
        <translation>--split must be headings, volumes, size or none: %1</translation>
    </message>
    <message>
        <source>--convert 只能是 s2t、t2s、tw2s 或 hk2s: %1</source>
        <translation>--convert must be s2t, t2s, tw2s or hk2s: %1</translation>
    </message>
    <message>
        <source>--pattern 不能和 --split volumes 一起使用</source>
        <translation>--pattern cannot be used with --split volumes</translation>
    </message>
    <message>
        <source>--reader-language 只能是 zh 或 en: %1</source>
        <translation>--reader-language must be zh or en: %1</translation>
    </message>
    <message>
        <source>--serve-all 需要与 --serve [地址:]端口 一起使用</source>
        <translation>--serve-all needs --serve [ADDRESS:]PORT</translation>
    </message>
    <message>
        <source>--font 只能是 phone、embedded 或 auto: %1</source>
        <translation>--font must be phone, embedded or auto: %1</translation>
    </message>
    <message>
        <source>--render-page 的章和页是从1起的数，如 3 或 3:2: %1</source>
        <translation>--render-page takes a chapter and page counted from 1, like 3 or 3:2: %1</translation>
    </message>
    <message>
        <source>--screen 需要 宽x高，每边 %1 到 %2 像素: %3</source>
        <translation>--screen needs WIDTHxHEIGHT, each side %1 to %2 pixels: %3</translation>
    </message>
    <message>
        <source>--text-size 只能是 small、medium 或 large: %1</source>
        <translation>--text-size must be small, medium or large: %1</translation>
    </message>
    <message>
        <source>--render-page 需要最后给出输出的 PNG 文件</source>
        <translation>--render-page needs the output PNG file last</translation>
    </message>
    <message>
        <source>--render-page 需要 --screen 宽x高</source>
        <translation>--render-page needs --screen WIDTHxHEIGHT</translation>
    </message>
    <message>
        <source>--screen、--text-size 和 --night 需要与 --render-page 一起使用</source>
        <translation>--screen, --text-size and --night need --render-page</translation>
    </message>
    <message>
        <source>--archive-tool 只能是 auto、jar 或 builtin: %1</source>
        <translation>--archive-tool must be auto, jar or builtin: %1</translation>
    </message>
    <message>
        <source>用法: vellix-make --book-name NAME --file-name FILE [--comment TEXT] [--template JAR]
                  [--output-dir DIR] [--overwrite] [--max-jar-kb N] [--archive-tool TOOL]
                  [--no-cut-chapters]
                  [--quiet]
                  [--encoding ENC] [--bad-bytes MODE] [--replace PATTERN REPLACEMENT]...
                  [--split MODE [分章选项]]
                  [--list-chapters] [--export-text OUT.txt [--export-encoding ENC]]
                  [--save-book BOOK.vellix [--no-make]] [[--title TITLE] CHAPTER.txt]...
                  [--serve [ADDRESS:]PORT [--serve-only] [--serve-all]]
       vellix-make --book BOOK.vellix [选项]...
       vellix-make --help | --version

把文本文件做成 Java ME 电子书 FILE.jar 和 FILE.jad。
不给 --split 时，每个 CHAPTER 文件按顺序成为一章，标题是紧接在它前面的
--title，没有 --title 时是去掉扩展名的文件名。
给了 --split 时，每个文件(例如一整本小说)被分成多章。
EPUB、FB2 和 HTML 网页(按内容识别)总是按书中自己的章节导入，书名和作者取自书。

  --book BOOK        用保存的书(.vellix)制作，书名、文件名和注释取自书，
                     除非另用 --book-name、--file-name、--comment 指定
  --save-book BOOK   把这本书保存为书文件 BOOK(.vellix)
  --no-make          与 --save-book 一起用: 只保存书，不制作
  --book-name NAME   书名(MIDlet 的名称)
  --file-name FILE   输出文件名，不带扩展名
  --comment TEXT     注释(简介)
  --template JAR     阅读器模板，默认 ./ebook.jar，其次是随程序安装的模板
  --output-dir DIR   FILE.jar 和 FILE.jad 放在这里，默认当前目录(书文件中保存的
                     输出文件夹不用于命令行)
  --overwrite        输出文件夹中同名的 FILE.jar、FILE.jad 不是 Vellix 制作的包时
                     也替换它们(不给时拒绝制作)
  --max-jar-kb N     每个包不超过 N KB(例如 64、128、300；0 表示不限)：书放不下
                     一个包时分卷，做成 FILE_1.jar/.jad、FILE_2.jar/.jad…，
                     书名为&quot;NAME (1/3)&quot;…；默认取自书文件，否则不限。
                     阅读器的目录放不下的书也按目录的上限分卷
  --preset NAME      手机预设(见 --list-presets)：设定每个包的上限(--max-jar-kb
                     另给时以它为准)，有的预设要求文件名只用 ASCII 字符
  --list-presets     列出手机预设，不制作
  --reader-language zh|en  阅读器自己的菜单和提示用的语言: zh 中文(默认)、en
                     英文；默认取自书文件
  --font FONT        手机上显示正文的字体: phone 手机字体(默认)，embedded 内置字体
                     (包里带上本包用到的每个字，三种字号，包会大很多)，auto 自动
                     (只带手机字符集(GB2312)里没有的字)；--preset 会设定它
  --font-file FILE   内置字体取自这个字体文件(TTF/OTF/TTC)，默认系统的中文字体
  --render-page CHAPTER[:PAGE] OUT.png
                     不制作，把第 CHAPTER 章的第 PAGE 页(默认 1)按预览的样子画成
                     PNG；要与 --screen 宽x高 一起用，可加 --text-size
                     small|medium|large(默认取自手机预设) 和 --night(夜间)
  --archive-tool TOOL  打包程序: auto(默认)一个包用 JDK 的 jar 工具，分卷用内置的
                     打包程序，没有 jar 时也用内置的；jar 总用 JDK 的 jar 工具；
                     builtin 总用程序内置的打包程序，不需要 Java，同一本书做出的
                     包逐字节相同
  --no-cut-chapters  分卷时，单独做成一个包也超过上限的章不在包中分成几部分，
                     而是拒绝制作并列出所有这样的章(默认把它们分成
                     &quot;标题 (1)&quot;、&quot;标题 (2)&quot;…，书本身不变)
  --encoding ENC     文本文件的编码(iconv 的名称)，默认自动判断: 字节顺序标记、
                     UTF-8、无标记的 UTF-16、uchardet 的判断，最后是 GB18030
  --bad-bytes MODE   无法解码的字节: refuse 拒绝整个文件(默认)，replace 替换为
                     � 并在标准错误上列出位置(前 100 处和总数)
  --replace PATTERN REPLACEMENT
                     分章之前把每行中匹配正则表达式 PATTERN 的文字换成
                     REPLACEMENT($1 表示第一个括号，$$ 表示 $)；可以给多次，
                     按顺序执行；回溯太多的表达式会被停止并报告
  --split MODE       分章: headings 按章节标题(第N章、序章、番外、Chapter N 等，
                     标题行成为章名，第一个标题前的文字成为&quot;前言&quot;)，
                     volumes 只按卷标题(第N卷/部/篇，章节标题留在正文里)，
                     size 按字数，none 不分章；超过 200000 字节的章按段落
                     分成&quot;标题 (1)&quot;、&quot;标题 (2)&quot;…；不给 --book-name 时，书名取自
                     第一个文件开头的《…》，否则是它的文件名；不给 --comment 时，
                     开头的&quot;作者：X&quot;成为注释
  --pattern REGEX    用这个正则表达式代替内置的章节标题规则
  --volume-headings MODE
                     卷标题(第N卷/部/篇): prefix 加在下一章的标题前(默认)，
                     chapter 单独成为一章，drop 删去；卷标题下有正文时总是单独成章
  --chapter-chars N  按字数分章时每章约 N 字，在最近的段落末尾分开(默认 5000)
  --join-lines       合并在句子中间断开的行
  --drop-blank-lines 删除空行
  --trim-indent      删除行首的缩进(包括全角空格)
  --drop-site-lines  删除网站广告: 含网址、网站名或&quot;更新时间… 本章字数…&quot;的行，
                     以及文中残留的 HTML 标记，在标准错误上列出(前 100 处和总数)
  --keep-heading-prefix
                     章名保留标题前网站留下的前缀(&quot;正文&quot;、&quot;《书名》目录&quot;、网址等)，
                     默认只保留标题本身
  --convert MODE     简繁转换(按词组): s2t 简→繁，t2s 繁→简，tw2s 繁→简并转换台湾
                     用语，hk2s 香港繁体→简
  --list-chapters    只列出将要制作的章(序号、标题、字数)，不制作
  --export-text OUT  把这些章写成一个文本文件: 每章先是标题行，再是正文，
                     章与章之间空一行；只导出时不需要书名和文件名
  --export-encoding ENC  导出文本的编码: UTF-8(默认)或 GB18030
  -q, --quiet        只显示错误: 不显示进度和成功的消息(进度只在标准错误是终端时
                     显示)
  --serve [ADDRESS:]PORT
                     制作之后在本机地址 ADDRESS(默认第一个局域网地址)的端口 PORT
                     (0 表示任选空闲端口)上把做好的包发送到手机: 打印安装页的网址和
                     二维码(页上有每个包的安装链接，也可在浏览器中阅读)和每个
                     .jad、.jar 的网址，在标准错误上记录请求，按 Ctrl-C 停止
  --serve-only       与 --serve 一起用: 不制作，发送输出文件夹中已经做好的包
  --serve-all        与 --serve 一起用: 发送输出文件夹中所有书的包(按书分组)；
                     与 --serve-only 一起用时不需要 --file-name
  --language LANG    用这种语言显示消息和帮助: zh_CN(简体中文)或 en(英文)；
                     不给时，LANGUAGE、LC_ALL 或 LC_MESSAGES 以 en 开头则用英文
  -h, --help         显示本帮助
  --version          显示版本

退出码: 0 成功, 1 制作被拒绝或失败, 2 用法错误,
        128+信号 被 SIGINT(Ctrl-C)、SIGTERM、SIGHUP 或 SIGXFSZ(超过文件大小上限)中断。
</source>
        <translation>Usage: vellix-make --book-name NAME --file-name FILE [--comment TEXT] [--template JAR]
                  [--output-dir DIR] [--overwrite] [--max-jar-kb N] [--archive-tool TOOL]
                  [--no-cut-chapters]
                  [--quiet]
                  [--encoding ENC] [--bad-bytes MODE] [--replace PATTERN REPLACEMENT]...
                  [--split MODE [SPLIT OPTIONS]]
                  [--list-chapters] [--export-text OUT.txt [--export-encoding ENC]]
                  [--save-book BOOK.vellix [--no-make]] [[--title TITLE] CHAPTER.txt]...
                  [--serve [ADDRESS:]PORT [--serve-only] [--serve-all]]
       vellix-make --book BOOK.vellix [OPTION]...
       vellix-make --help | --version

Makes text files into the Java ME e-book FILE.jar and FILE.jad.
Without --split, each CHAPTER file becomes one chapter, in order, titled by
the --title just before it, or by its file name without extension.
With --split, each file (a whole novel, say) is split into chapters.
EPUB, FB2 and HTML pages (known by their content) are always imported by the
book&apos;s own chapters, with the book name and author taken from the book.

  --book BOOK        make from a saved book (.vellix); the book name, file name
                     and comment come from the book unless --book-name,
                     --file-name or --comment give them
  --save-book BOOK   save this book as the book file BOOK (.vellix)
  --no-make          with --save-book: only save the book, make nothing
  --book-name NAME   the book&apos;s name (the MIDlet&apos;s name)
  --file-name FILE   the output file name, without extension
  --comment TEXT     the comment (a blurb)
  --template JAR     the reader template; ./ebook.jar by default, else the one
                     installed with the program
  --output-dir DIR   where FILE.jar and FILE.jad go; the current folder by
                     default (the output folder saved in a book file is not
                     used on the command line)
  --overwrite        replace FILE.jar and FILE.jad in the output folder even when
                     Vellix did not make them (without it the make is refused)
  --max-jar-kb N     each package at most N KB (64, 128, 300, …; 0: no limit): a
                     book that does not fit one package is split into volumes,
                     FILE_1.jar/.jad, FILE_2.jar/.jad…, named &quot;NAME (1/3)&quot;…;
                     taken from the book file by default, else no limit.
                     A book whose index does not fit the reader is also split
                     at the index&apos;s limit
  --preset NAME      a phone preset (see --list-presets): sets each package&apos;s
                     limit (--max-jar-kb wins when given); some presets want
                     ASCII-only file names
  --list-presets     list the phone presets, make nothing
  --reader-language zh|en  the language of the reader&apos;s own menus and prompts:
                     zh Chinese (the default), en English; taken from the book
                     file by default
  --font FONT        the font that shows the text on the phone: phone the
                     phone&apos;s own (the default), embedded a built-in font (the
                     package carries every character it uses, in three sizes;
                     much larger packages), auto only the characters the
                     phone&apos;s character set (GB2312) lacks; --preset sets it
  --font-file FILE   the font file the built-in font is taken from (TTF/OTF/
                     TTC); the system&apos;s Chinese font by default
  --render-page CHAPTER[:PAGE] OUT.png
                     make nothing; draw page PAGE (1 by default) of chapter
                     CHAPTER as the preview shows it, into a PNG; needs
                     --screen WIDTHxHEIGHT, and takes --text-size
                     small|medium|large (the preset&apos;s by default) and --night
  --archive-tool TOOL  the archive writer: auto (the default) uses the JDK&apos;s jar
                     tool for one package and the built-in writer for volumes,
                     and the built-in one when jar is missing; jar always uses
                     the JDK&apos;s jar tool; builtin always uses the program&apos;s own
                     writer, needs no Java, and the same book gives
                     byte-identical packages
  --no-cut-chapters  with volumes, a chapter over the limit even alone in a
                     package is not cut into parts in the packages: the make
                     is refused and lists every such chapter (by default they
                     are cut into &quot;TITLE (1)&quot;, &quot;TITLE (2)&quot;…; the book itself
                     does not change)
  --encoding ENC     the text files&apos; encoding (an iconv name); found by default:
                     byte order mark, UTF-8, unmarked UTF-16, uchardet&apos;s guess,
                     GB18030 last
  --bad-bytes MODE   bytes that cannot be decoded: refuse refuses the whole file
                     (the default), replace replaces them with � and lists
                     where on standard error (the first 100 and the count)
  --replace PATTERN REPLACEMENT
                     before splitting, replace the text matching the regular
                     expression PATTERN on each line with REPLACEMENT ($1 is
                     the first group, $$ is $); may be given more than once,
                     applied in order; an expression that backtracks too much
                     is stopped and reported
  --split MODE       split into chapters: headings by chapter headings (第N章,
                     序章, 番外, Chapter N and the like; the heading line becomes
                     the title, the text before the first heading becomes
                     &quot;前言&quot;), volumes only at volume headings (第N卷/部/篇; the
                     chapter headings stay in the text), size by length, none
                     not at all; chapters over 200000 bytes are split at
                     paragraphs into &quot;TITLE (1)&quot;, &quot;TITLE (2)&quot;…; without
                     --book-name, the book name is the 《…》 at the start of the
                     first file, else its file name; without --comment, a
                     leading &quot;作者：X&quot; becomes the comment
  --pattern REGEX    use this regular expression instead of the built-in
                     heading rule
  --volume-headings MODE
                     volume headings (第N卷/部/篇): prefix puts them before the
                     next chapter&apos;s title (the default), chapter makes each a
                     chapter of its own, drop drops them; a volume heading
                     with text under it is always a chapter of its own
  --chapter-chars N  splitting by length: about N characters a chapter, split
                     at the nearest paragraph end (5000 by default)
  --join-lines       join lines broken mid-sentence
  --drop-blank-lines delete blank lines
  --trim-indent      delete indentation at line starts (full-width spaces too)
  --drop-site-lines  drop site adverts: lines with a web address, a site&apos;s name
                     or the &quot;更新时间… 本章字数…&quot; form, and HTML tags left in the
                     text, listed on standard error (the first 100 and the count)
  --keep-heading-prefix
                     keep in titles what sites leave before a heading (&quot;正文&quot;,
                     &quot;《书名》目录&quot;, web addresses…); by default only the heading
                     itself is kept
  --convert MODE     Chinese conversion (by phrase): s2t simplified→traditional,
                     t2s traditional→simplified, tw2s traditional→simplified with
                     Taiwan phrases, hk2s Hong Kong traditional→simplified
  --list-chapters    only list the chapters to be made (number, title,
                     characters), make nothing
  --export-text OUT  write these chapters into one text file: each chapter its
                     title line, then its text, a blank line between chapters;
                     exporting alone needs no book name or file name
  --export-encoding ENC  the exported text&apos;s encoding: UTF-8 (the default) or
                     GB18030
  -q, --quiet        show only errors: no progress and no success messages
                     (progress is shown only when standard error is a terminal)
  --serve [ADDRESS:]PORT
                     after the make, send the packages to a phone from the
                     local address ADDRESS (the first LAN address by default),
                     port PORT (0 picks a free port): prints the install
                     page&apos;s address and QR code (the page links every package
                     and reads the book in a browser) and each .jad and .jar
                     address, logs requests on standard error; Ctrl-C stops
  --serve-only       with --serve: make nothing, send the packages already made
                     in the output folder
  --serve-all        with --serve: send every book&apos;s packages in the output
                     folder (grouped by book); with --serve-only no
                     --file-name is needed
  --language LANG    the language of messages and help: zh_CN (Simplified
                     Chinese) or en (English); without it, English when
                     LANGUAGE, LC_ALL or LC_MESSAGES starts with en
  -h, --help         show this help
  --version          show the version

Exit status: 0 success, 1 the make was refused or failed, 2 usage error,
        128+signal interrupted by SIGINT (Ctrl-C), SIGTERM, SIGHUP or SIGXFSZ
        (over the file size limit).
</translation>
    </message>
</context>
<context>
    <name>MakeOutcomeText</name>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>第%1章(%2)</source>
        <translation>chapter %1 (%2)</translation>
    </message>
    <message>
        <source>第%1章</source>
        <translation>Chapter %1</translation>
    </message>
    <message>
        <source>请在“操作”→“设置书名”中设置</source>
        <translation>please set them under &quot;Actions&quot; → &quot;Set Book Name&quot;</translation>
    </message>
    <message>
        <source>请在“设置书名”中设置“每个包不超过 … KB”</source>
        <translation>please set &quot;Each package at most … KB&quot; under &quot;Set Book Name&quot;</translation>
    </message>
    <message>
        <source>可在设置书名中设置分卷</source>
        <translation>volumes can be set under Set Book Name</translation>
    </message>
    <message>
        <source>没有 JDK 时可以在“设置”→“打包程序”中选“内置打包程序”（不需要 Java）</source>
        <translation>Without a JDK, choose &quot;Built-in archive writer&quot; under &quot;Settings&quot; → &quot;Archive Writer&quot; (no Java needed)</translation>
    </message>
    <message>
        <source>在“设置书名”中勾选“太大的章在包中分开”，这些章会在包中分成几部分</source>
        <translation>tick &quot;Cut chapters too large for a package&quot; under &quot;Set Book Name&quot; and these chapters are cut into parts in the packages</translation>
    </message>
    <message>
        <source>请用 --book-name 和 --file-name 设置</source>
        <translation>please set them with --book-name and --file-name</translation>
    </message>
    <message>
        <source>请用 --max-jar-kb N 设置每个包不超过 N KB</source>
        <translation>use --max-jar-kb N to keep each package within N KB</translation>
    </message>
    <message>
        <source>可用 --max-jar-kb N 分卷(例如 --max-jar-kb 300)</source>
        <translation>use --max-jar-kb N to split it into volumes (for example --max-jar-kb 300)</translation>
    </message>
    <message>
        <source>没有 JDK 时可以用 --archive-tool builtin 改用内置的打包程序(不需要 Java)</source>
        <translation>Without a JDK, --archive-tool builtin uses the built-in archive writer (no Java needed)</translation>
    </message>
    <message>
        <source>去掉 --no-cut-chapters，这些章会在包中分成几部分</source>
        <translation>leave out --no-cut-chapters and these chapters are cut into parts in the packages</translation>
    </message>
    <message>
        <source>%1太长(共%2 byte,&gt;%3 byte),请缩短再制作</source>
        <translation>%1 is too long (%2 bytes, &gt;%3 bytes); please shorten it and make again</translation>
    </message>
    <message>
        <source>恭喜您制作了:%1(%2)</source>
        <translation>Congratulations, you made: %1 (%2)</translation>
    </message>
    <message>
        <source>
输出文件夹: </source>
        <translation>
Output folder: </translation>
    </message>
    <message>
        <source>
包的大小: </source>
        <translation>
Package size: </translation>
    </message>
    <message>
        <source>
部分手机无法安装大于300KB的程序，</source>
        <translation>
Some phones cannot install programs over 300KB; </translation>
    </message>
    <message>
        <source>，分成%1个包，每个不超过%2 KB</source>
        <translation>, in %1 packages of at most %2 KB each</translation>
    </message>
    <message>
        <source>
共%1个包，总大小 %2</source>
        <translation>
%1 packages, %2 in all</translation>
    </message>
    <message>
        <source>%1 至 %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1.jar (%2): %3</source>
        <translation>%1.jar (%2): %3</translation>
    </message>
    <message>
        <source>%1分成%2部分</source>
        <translation>%1 into %2 parts</translation>
    </message>
    <message numerus="yes">
        <source>
%n章单独做成一个包也超过上限，只在包中分成了几部分(书本身没有改变): </source>
        <translation>
            <numerusform>
%n chapter was over the limit even alone in a package and was cut into parts in the packages only (the book itself is unchanged): </numerusform>
            <numerusform>
%n chapters were over the limit even alone in a package and were cut into parts in the packages only (the book itself is unchanged): </numerusform>
        </translation>
    </message>
    <message>
        <source>
没有找到 JDK 的 jar 工具，这次用内置的打包程序制作</source>
        <translation>
The JDK&apos;s jar tool was not found; the built-in archive writer made this book</translation>
    </message>
    <message>
        <source>
输出文件夹中还有以前制作的 %1，不属于这次制作的书</source>
        <translation>
The output folder still holds %1 made earlier, which do not belong to the book made this time</translation>
    </message>
    <message>
        <source>您此次制作不成功:</source>
        <translation>This make did not succeed: </translation>
    </message>
    <message>
        <source>您还没有设置书名或文件名，</source>
        <translation>The book name or the file name is not set yet; </translation>
    </message>
    <message>
        <source>书名不能只有空白，请重设</source>
        <translation>The book name cannot be only blanks; please set it again</translation>
    </message>
    <message>
        <source>书名的前后不能有空白，请重设</source>
        <translation>The book name cannot start or end with blanks; please set it again</translation>
    </message>
    <message>
        <source>书名不能含有逗号或控制字符，请重设</source>
        <translation>The book name cannot contain commas or control characters; please set it again</translation>
    </message>
    <message>
        <source>书名太长(共%1 byte,&gt;%2 byte),请缩短再制作</source>
        <translation>The book name is too long (%1 bytes, &gt;%2 bytes); please shorten it and make again</translation>
    </message>
    <message>
        <source>文件名只能是一个普通的文件名(不能含有/或\、不能是.或..、不能含有控制字符)，请重设</source>
        <translation>The file name must be a plain file name (no / or \, not . or .., no control characters); please set it again</translation>
    </message>
    <message>
        <source>文件名“%1”含有非 ASCII 字符，而手机预设“%2”的手机只认 ASCII 文件名：请只用英文字母、数字和符号重设文件名，或改选别的手机预设</source>
        <translation>The file name &quot;%1&quot; has non-ASCII characters, and the phones of the preset &quot;%2&quot; take only ASCII file names: please set a file name of English letters, digits and symbols only, or choose another phone preset</translation>
    </message>
    <message>
        <source>文件名太长(加上.jar共%1 byte,&gt;%2 byte)，请重设</source>
        <translation>The file name is too long (%1 bytes with .jar, &gt;%2 bytes); please set it again</translation>
    </message>
    <message>
        <source>文件名不能是temp(制作时的工作文件temp.jar用着这个名字)，请重设</source>
        <translation>The file name cannot be temp (the make&apos;s working file temp.jar uses that name); please set it again</translation>
    </message>
    <message>
        <source>目录太多(共%1个,&gt;%2个),请减少目录再制作</source>
        <translation>Too many chapters (%1, &gt;%2); please reduce the chapters and make again</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>the comment</translation>
    </message>
    <message>
        <source>第%1个目录的标题“%2”含有控制字符，请修改标题再制作</source>
        <translation>The title &quot;%2&quot; of chapter %1 contains control characters; please change the title and make again</translation>
    </message>
    <message>
        <source>第%1个目录的标题</source>
        <translation>The title of chapter %1</translation>
    </message>
    <message>
        <source>目录中的一项</source>
        <translation>An entry of the index</translation>
    </message>
    <message>
        <source>您在第%1个目录“%2”文章的第%3行有空字符(NUL),请删除后再制作</source>
        <translation>Chapter %1 &quot;%2&quot; has a null character (NUL) on line %3; please delete it and make again</translation>
    </message>
    <message>
        <source>您在第%1个目录“%2”文章字数太多(共%3%4 byte,&gt;200kb),请缩短字数再制作</source>
        <translation>Chapter %1 &quot;%2&quot; has too much text (%3%4 bytes, &gt;200kb); please shorten it and make again</translation>
    </message>
    <message>
        <source>超过</source>
        <translation>more than </translation>
    </message>
    <message>
        <source>您在%1文章字数太多(共%2 byte,&gt;200kb),请缩短字数再制作</source>
        <translation>%1 has too much text (%2 bytes, &gt;200kb); please shorten it and make again</translation>
    </message>
    <message>
        <source>%1单独做成一个包也超过每个包的上限%2 KB，请缩短或拆分这一章，或放宽上限</source>
        <translation>%1 exceeds the package limit of %2 KB even in a package of its own; please shorten or split this chapter, or raise the limit</translation>
    </message>
    <message>
        <source>%1单独做成一个包都超过每个包的上限%2 KB，请缩短或拆分这些章，或放宽上限</source>
        <translation>%1 are over each package&apos;s limit of %2 KB even alone in a package; shorten or split these chapters, or raise the limit</translation>
    </message>
    <message>
        <source>；或者</source>
        <translation>; or </translation>
    </message>
    <message>
        <source>
%1: 约 %2 (上限 %3 KB)</source>
        <translation>
%1: about %2 (limit %3 KB)</translation>
    </message>
    <message>
        <source>%1的标题和书名、注释一起，单独做成一个包也超过阅读器目录的内存上限%2 byte，请缩短标题或注释再制作</source>
        <translation>The title of %1 with the book name and the comment exceeds the reader&apos;s index memory limit of %2 bytes even in a package of its own; please shorten the title or the comment and make again</translation>
    </message>
    <message>
        <source>没有找到模板 ebook.jar。找过这些地方:</source>
        <translation>The template ebook.jar was not found. Looked in these places:</translation>
    </message>
    <message>
        <source>模板 %1 不是可读的 jar 文件(%2)，请换一个模板</source>
        <translation>The template %1 is not a readable jar file (%2); please choose another template</translation>
    </message>
    <message>
        <source>模板 %1 中没有阅读器 %2，请换一个模板</source>
        <translation>The template %1 has no reader %2; please choose another template</translation>
    </message>
    <message>
        <source>模板 %1 的清单把 %2 写成了 %3，手机按大小写区分属性名，请改正模板或换一个模板</source>
        <translation>The manifest of the template %1 writes %2 as %3; phones tell attribute names apart by case. Correct the template or choose another one</translation>
    </message>
    <message>
        <source>%1 就是模板 %2，制作会把模板换掉，请换一个文件名或输出目录</source>
        <translation>%1 is the template %2; the make would replace the template; please choose another file name or output folder</translation>
    </message>
    <message>
        <source>无法在 %1 中建立工作目录: %2</source>
        <translation>Cannot create a working folder in %1: %2</translation>
    </message>
    <message>
        <source>无法使用输出目录: %1</source>
        <translation>Cannot use the output folder: %1</translation>
    </message>
    <message>
        <source>无法锁定输出目录: %1</source>
        <translation>Cannot lock the output folder: %1</translation>
    </message>
    <message>
        <source>输出文件夹 %1 中的 %2 不是 Vellix 制作的包，没有替换，这次没有制作</source>
        <translation>%2 in the output folder %1 are not packages Vellix made; they were not replaced and nothing was made this time</translation>
    </message>
    <message>
        <source>新的 %1 已经放入，但无法删除(%2)。</source>
        <translation>The new %1 is in place but could not be removed (%2).</translation>
    </message>
    <message>
        <source>原来的 %1 放不回去(%2)，它在 %3。</source>
        <translation>The earlier %1 could not be put back (%2); it is in %3.</translation>
    </message>
    <message>
        <source>原来的 %1 和 %2 没有改变。</source>
        <translation>The earlier %1 and %2 are unchanged.</translation>
    </message>
    <message>
        <source>原来的 %1 都没有改变。</source>
        <translation>The earlier %1 are all unchanged.</translation>
    </message>
    <message>
        <source>内置打包程序</source>
        <translation>the built-in archive writer</translation>
    </message>
    <message>
        <source>每个包不超过%1 KB时放不下阅读器模板和目录(已有%2)，请放宽上限</source>
        <translation>With each package at most %1 KB the reader template and the index do not fit (already %2); please raise the limit</translation>
    </message>
    <message>
        <source>每个包不超过%1 KB时放不下阅读器模板和目录(约需%2)，请放宽上限</source>
        <translation>With each package at most %1 KB the reader template and the index do not fit (about %2 needed); please raise the limit</translation>
    </message>
    <message>
        <source>
也可以分卷: 这本书至少要分成%1个包，%2</source>
        <translation>
Or split it into volumes: this book needs at least %1 packages; %2</translation>
    </message>
    <message>
        <source>目录太大:%1个目录分成%2组，组名和书名、注释在阅读器中要占%3 byte内存(&gt;%4 byte),请缩短注释或书名再制作</source>
        <translation>The index is too large: %1 chapters in %2 groups; the group names with the book name and comment take %3 bytes of memory in the reader (&gt;%4 bytes); please shorten the comment or the book name and make again</translation>
    </message>
    <message>
        <source>请在“设置书名”中选择字体文件，或改用手机字体</source>
        <translation>choose a font file under &quot;Set Book Name&quot;, or use the phone&apos;s font</translation>
    </message>
    <message>
        <source>请分卷或改用“自动”</source>
        <translation>Split the book into volumes or choose the automatic font</translation>
    </message>
    <message>
        <source>请改用“自动”或手机字体，或放宽上限</source>
        <translation>choose the automatic or the phone&apos;s font, or raise the limit</translation>
    </message>
    <message>
        <source>请用 --font-file 选择字体文件，或用 --font phone 改用手机字体</source>
        <translation>choose a font file with --font-file, or use the phone&apos;s font with --font phone</translation>
    </message>
    <message>
        <source>请用 --max-jar-kb N 分卷或用 --font auto</source>
        <translation>Split the book into volumes with --max-jar-kb N or use --font auto</translation>
    </message>
    <message>
        <source>请用 --font auto 或 --font phone，或用 --max-jar-kb 放宽上限</source>
        <translation>use --font auto or --font phone, or raise the limit with --max-jar-kb</translation>
    </message>
    <message>
        <source>做出的归档不是可读的 jar 文件(%1)</source>
        <translation>The archive made is not a readable jar file (%1)</translation>
    </message>
    <message>
        <source>做出的归档中没有阅读器 %1</source>
        <translation>The archive made has no reader %1</translation>
    </message>
    <message>
        <source>做出的归档中没有 %1</source>
        <translation>The archive made has no %1</translation>
    </message>
    <message>
        <source>做出的归档中 %1 有 %2 byte，应为 %3 byte</source>
        <translation>In the archive made %1 has %2 bytes; it should have %3 bytes</translation>
    </message>
    <message>
        <source>做出的归档中没有可读的 %1</source>
        <translation>The archive made has no readable %1</translation>
    </message>
    <message>
        <source>做出的归档的清单无法读取(%1)</source>
        <translation>The manifest of the archive made cannot be read (%1)</translation>
    </message>
    <message>
        <source>制作的清单无法读取(%1)</source>
        <translation>The manifest made cannot be read (%1)</translation>
    </message>
    <message>
        <source>做出的归档的清单中 %1 不是 &quot;%2&quot;</source>
        <translation>In the manifest of the archive made %1 is not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>找不到含有汉字的字体，无法内置字体：%1</source>
        <translation>No font with Chinese characters was found, so the font cannot be built in: %1</translation>
    </message>
    <message>
        <source>无法读取字体文件“%1”，请选择别的字体文件</source>
        <translation>Cannot read the font file &quot;%1&quot;; choose another font file</translation>
    </message>
    <message>
        <source>这个包用到%1个不同的字，内置字体最多%2个(手机上字形的内存有限)，%3</source>
        <translation>This package uses %1 different characters; a built-in font holds at most %2 (glyph memory on phones is small). %3</translation>
    </message>
    <message>
        <source>内置字体(%1个字，压缩后%2 KB)超过每个包的上限%3 KB，%4</source>
        <translation>The built-in font (%1 characters, %2 KB compressed) is over each package&apos;s limit of %3 KB; %4</translation>
    </message>
    <message numerus="yes">
        <source>字体“%1”中没有这%n个字，手机上用手机字体显示：%2</source>
        <translation>
            <numerusform>The font &quot;%1&quot; lacks this character; the phone&apos;s font shows it: %2</numerusform>
            <numerusform>The font &quot;%1&quot; lacks these %n characters; the phone&apos;s font shows them: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1(第%2章第%3行)</source>
        <translation>%1 (chapter %2, line %3)</translation>
    </message>
    <message numerus="yes">
        <source>“%1”的手机可能没有这%n个字，会显示为方框：%2；可以转换为简体、替换这些字，或改用“自动”或内置字体</source>
        <translation>
            <numerusform>The phones of &quot;%1&quot; may lack this character and show it as a box: %2. You can convert to Simplified Chinese, replace it, or choose the automatic or built-in font</numerusform>
            <numerusform>The phones of &quot;%1&quot; may lack these %n characters and show them as boxes: %2. You can convert to Simplified Chinese, replace them, or choose the automatic or built-in font</numerusform>
        </translation>
    </message>
    <message>
        <source>清单第%1行太长(超过%2 byte)</source>
        <translation>Manifest line %1 is too long (more than %2 bytes)</translation>
    </message>
    <message>
        <source>清单第%1行不是“名称: 值”</source>
        <translation>Manifest line %1 is not &quot;name: value&quot;</translation>
    </message>
    <message>
        <source>清单第%1行应以“Name: ”开始一节</source>
        <translation>Manifest line %1 should start a section with &quot;Name: &quot;</translation>
    </message>
    <message>
        <source>无法读取 %1(%2)</source>
        <translation>Cannot read %1 (%2)</translation>
    </message>
    <message>
        <source>无法压缩 %1</source>
        <translation>Cannot compress %1</translation>
    </message>
    <message>
        <source>SOURCE_DATE_EPOCH 应是从1970年起的秒数: %1</source>
        <translation>SOURCE_DATE_EPOCH should be seconds since 1970: %1</translation>
    </message>
    <message>
        <source>无法写入包(%1)</source>
        <translation>Cannot write the package (%1)</translation>
    </message>
    <message>
        <source>清单太大或无法读取</source>
        <translation>The manifest is too large or cannot be read</translation>
    </message>
</context>
<context>
    <name>MakeProgressDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>制作</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>正在准备制作…</source>
        <translation>Preparing the make…</translation>
    </message>
    <message>
        <source>正在生成压缩包…</source>
        <translation>Writing the archive…</translation>
    </message>
    <message>
        <source>第%1个包（共%2个）：</source>
        <translation>Package %1 of %2:</translation>
    </message>
    <message>
        <source>正在打包第%1章（共%2章）</source>
        <translation>Packing chapter %1 of %2</translation>
    </message>
</context>
<context>
    <name>PackageMaker</name>
    <message>
        <source>%1 中制作 %2.jar 用的临时文件</source>
        <translation>the temporary files in %1 for making %2.jar</translation>
    </message>
</context>
<context>
    <name>PackageServer</name>
    <message>
        <source>只接受 GET 和 HEAD</source>
        <translation>Only GET and HEAD are accepted</translation>
    </message>
    <message>
        <source>没有这个文件</source>
        <translation>No such file</translation>
    </message>
    <message>
        <source>安装报告只接受 POST</source>
        <translation>Install reports are accepted only by POST</translation>
    </message>
    <message>
        <source>请求的范围超出文件</source>
        <translation>The requested range is outside the file</translation>
    </message>
</context>
<context>
    <name>PageRender</name>
    <message>
        <source>没有第 %1 章(这本书共 %2 章)</source>
        <translation>There is no chapter %1 (the book has %2 chapters)</translation>
    </message>
    <message>
        <source>无法读取书的字体(%1)，请用 --font-file 指定字体文件</source>
        <translation>Cannot read the book&apos;s font (%1); give a font file with --font-file</translation>
    </message>
    <message>
        <source>系统的中文字体</source>
        <translation>the system&apos;s Chinese font</translation>
    </message>
    <message>
        <source>“%1”在这个屏幕上只有 %2 页，没有第 %3 页</source>
        <translation>&quot;%1&quot; has only %2 pages on this screen, no page %3</translation>
    </message>
    <message>
        <source>无法写入 %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>PatternWords</name>
    <message>
        <source>正则表达式 %1 无效: %2 (位置 %3)</source>
        <translation>The regular expression %1 is not valid: %2 (at %3)</translation>
    </message>
    <message>
        <source>标题的</source>
        <translation>Title </translation>
    </message>
    <message>
        <source>请输入要查找的内容。</source>
        <translation>Please enter what to find.</translation>
    </message>
</context>
<context>
    <name>PhoneFont</name>
    <message>
        <source>小</source>
        <translation>small</translation>
    </message>
    <message>
        <source>中</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>大</source>
        <translation>large</translation>
    </message>
</context>
<context>
    <name>PhonePage</name>
    <message>
        <source>上一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>PhonePreset</name>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>诺基亚 S40</source>
        <translation>Nokia S40</translation>
    </message>
    <message>
        <source>索尼爱立信 / 后期 S40</source>
        <translation>Sony Ericsson / later S40</translation>
    </message>
    <message>
        <source>诺基亚 S60</source>
        <translation>Nokia S60</translation>
    </message>
    <message>
        <source>240×320 手机</source>
        <translation>240×320 phone</translation>
    </message>
    <message>
        <source>安卓 J2ME 模拟器</source>
        <translation>Android J2ME emulator</translation>
    </message>
</context>
<context>
    <name>PhonePreview</name>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>%1字</source>
        <translation>%1 text</translation>
    </message>
    <message>
        <source>夜间</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>第 %1/%2 页  %3  (PgUp/PgDn 或点击翻页)</source>
        <translation>Page %1/%2  %3  (PgUp/PgDn or click to turn)</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Show Details...</source>
        <translation>Show Details...</translation>
    </message>
</context>
<context>
    <name>SearchHitModel</name>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>第 %1 个目录</source>
        <translation>chapter %1</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Chapter</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>（第 %1 个目录）</source>
        <translation> (chapter %1)</translation>
    </message>
</context>
<context>
    <name>ServeMain</name>
    <message>
        <source>用法: vellix-serve [--language zh_CN|en] 文件夹 文件名 [地址:]端口
(文件名为空时发送文件夹中的所有书；由 vellix-make --serve 启动，见 vellix-make --help)
</source>
        <translation>Usage: vellix-serve [--language zh_CN|en] FOLDER FILE-NAME [ADDRESS:]PORT
(an empty FILE-NAME sends every book in the folder; started by vellix-make --serve, see vellix-make --help)
</translation>
    </message>
</context>
<context>
    <name>ServeUntilInterrupted</name>
    <message>
        <source>无法发送: %1</source>
        <translation>Cannot send: %1</translation>
    </message>
    <message>
        <source>不发送: %1</source>
        <translation>Not sent: %1</translation>
    </message>
    <message>
        <source>安装页(手机浏览器打开，或扫描二维码): %1</source>
        <translation>Install page (open it in the phone&apos;s browser, or scan the QR code): %1</translation>
    </message>
    <message>
        <source>在浏览器中阅读: %1</source>
        <translation>Read in the browser: %1</translation>
    </message>
    <message>
        <source>正在发送，按 Ctrl-C 停止</source>
        <translation>Sending; Ctrl-C stops</translation>
    </message>
    <message>
        <source>已停止发送</source>
        <translation>Stopped sending</translation>
    </message>
</context>
<context>
    <name>ServeWording</name>
    <message>
        <source>只接受 GET 和 HEAD</source>
        <translation>Only GET and HEAD are accepted</translation>
    </message>
    <message>
        <source>安装报告只接受 POST</source>
        <translation>Install reports are accepted only by POST</translation>
    </message>
    <message>
        <source>请求的范围超出文件</source>
        <translation>The requested range is outside the file</translation>
    </message>
    <message>
        <source>没有这个文件</source>
        <translation>No such file</translation>
    </message>
    <message>
        <source>%1 (只发送了头部，%2 字节)</source>
        <translation>%1 (headers only, %2 bytes)</translation>
    </message>
    <message>
        <source>%1 (手机上已有的仍是最新的)</source>
        <translation>%1 (the phone&apos;s copy is still current)</translation>
    </message>
    <message>
        <source>%1 已发送 %2 字节</source>
        <translation>%1 sent %2 bytes</translation>
    </message>
    <message>
        <source>%1 连接中断，已发送 %2/%3 字节</source>
        <translation>%1 connection broken, sent %2/%3 bytes</translation>
    </message>
    <message>
        <source>安装成功</source>
        <translation>Installed successfully</translation>
    </message>
    <message>
        <source>手机存储空间不足</source>
        <translation>Not enough storage on the phone</translation>
    </message>
    <message>
        <source>用户取消了安装</source>
        <translation>The user cancelled the installation</translation>
    </message>
    <message>
        <source>下载时连接中断</source>
        <translation>The connection broke during the download</translation>
    </message>
    <message>
        <source>JAR 的大小与描述文件不符</source>
        <translation>The JAR&apos;s size does not match the descriptor</translation>
    </message>
    <message>
        <source>JAR 的属性与描述文件不符</source>
        <translation>The JAR&apos;s attributes do not match the descriptor</translation>
    </message>
    <message>
        <source>描述文件无效</source>
        <translation>The descriptor is invalid</translation>
    </message>
    <message>
        <source>JAR 无效</source>
        <translation>The JAR is invalid</translation>
    </message>
    <message>
        <source>手机不支持这个程序的配置或简表</source>
        <translation>The phone does not support the program&apos;s configuration or profile</translation>
    </message>
    <message>
        <source>程序认证失败</source>
        <translation>The program&apos;s authentication failed</translation>
    </message>
    <message>
        <source>程序授权失败</source>
        <translation>The program&apos;s authorization failed</translation>
    </message>
    <message>
        <source>推送注册失败</source>
        <translation>Push registration failed</translation>
    </message>
    <message>
        <source>程序已被删除</source>
        <translation>The program was deleted</translation>
    </message>
    <message>
        <source>没有 %1，请先制作</source>
        <translation>There is no %1; make the book first</translation>
    </message>
    <message>
        <source>%1 不是 Vellix 制作的包，不发送</source>
        <translation>%1 is not a package Vellix made; not sent</translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>无法读取 %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 超过发送的上限 %2 MB</source>
        <translation>%1 is over the sending limit of %2 MB</translation>
    </message>
    <message>
        <source>%1 中的大小(%2 byte)与 %3(%4 byte)不符，请重新制作</source>
        <translation>The size in %1 (%2 bytes) does not match %3 (%4 bytes); make the book again</translation>
    </message>
    <message>
        <source>%1 中没有 Vellix 制作的包，请先制作</source>
        <translation>%1 holds no packages Vellix made; make a book first</translation>
    </message>
    <message>
        <source>无法在 %1 端口 %2 上接收连接: %3</source>
        <translation>Cannot accept connections on %1 port %2: %3</translation>
    </message>
    <message>
        <source>客户端没有在 %1 秒内发完请求，已断开</source>
        <translation>The client did not finish its request within %1 seconds; disconnected</translation>
    </message>
    <message>
        <source>客户端长时间不接收数据，已断开</source>
        <translation>The client took no data for a long time; disconnected</translation>
    </message>
    <message>
        <source>请求超过 %1 字节，已断开</source>
        <translation>A request over %1 bytes; disconnected</translation>
    </message>
    <message>
        <source>同时连接的客户端超过 %1 个，已拒绝</source>
        <translation>More than %1 clients at once; refused</translation>
    </message>
    <message>
        <source>%1 的安装报告: %2 %3</source>
        <translation>Install report for %1: %2 %3</translation>
    </message>
    <message>
        <source>%1 的安装报告: 无法识别的安装报告: &quot;%2&quot;</source>
        <translation>Install report for %1: an install report that cannot be understood: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>其他方法</source>
        <translation>another method</translation>
    </message>
    <message>
        <source> (页面)</source>
        <translation> (page)</translation>
    </message>
</context>
<context>
    <name>ServedSite</name>
    <message>
        <source>第 %1 章</source>
        <translation>Chapter %1</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>电子书</source>
        <translation>E-book</translation>
    </message>
    <message>
        <source>Java 手机点“安装”即可安装（书分成几个包时，每个包都要安装）；Android 上的 J2ME 模拟器点“下载 JAR”；没有 Java 的手机可以在浏览器中阅读。</source>
        <translation>On a Java phone, choose &quot;Install&quot; (when the book is in several packages, install each one); a J2ME emulator on Android chooses &quot;Download JAR&quot;; a phone without Java can read the book in its browser.</translation>
    </message>
    <message>
        <source>在浏览器中阅读</source>
        <translation>Read in the browser</translation>
    </message>
    <message>
        <source>阅读</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>安装</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>下载 JAR</source>
        <translation>Download JAR</translation>
    </message>
    <message>
        <source>安装页</source>
        <translation>Install page</translation>
    </message>
    <message>
        <source>这本书的章节无法读取。</source>
        <translation>The chapters of this book cannot be read.</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>SourceFormat</name>
    <message>
        <source>电子书和文本 (*.txt *.epub *.fb2 *.fb2.zip *.html *.htm *.xhtml);;文本文件 (*.txt);;所有文件 (*)</source>
        <translation>E-books and texts (*.txt *.epub *.fb2 *.fb2.zip *.html *.htm *.xhtml);;Text files (*.txt);;All files (*)</translation>
    </message>
</context>
<context>
    <name>StartupArguments</name>
    <message>
        <source>未知的选项: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>一次只能打开一本书文件，或者导入文本文件: %1</source>
        <translation>Open one book file at a time, or import text files: %1</translation>
    </message>
    <message>
        <source>用法见 vellix --help</source>
        <translation>See vellix --help for usage</translation>
    </message>
    <message>
        <source>用法: vellix [--language LANG] [BOOK.vellix | FILE...]
       vellix --help | --version

打开 Vellix 的窗口，把一本书做成 Java ME 手机电子书。
给出书文件(.vellix)时打开这本书；给出文本文件(.txt 等纯文本)、EPUB、FB2 或
HTML 网页时在“导入文本”对话框中打开它们，分章后加到书中。从命令行制作电子书请用 vellix-make。

  -h, --help         显示本帮助
  --version          显示版本
  --language LANG    界面语言: zh_CN(简体中文)或 en(英文)，本次有效；
                     不给时用“设置 → 语言”中的选择，其次是环境变量
                     (LANGUAGE、LC_ALL 或 LC_MESSAGES 以 en 开头则用英文)
  --                 后面的参数都是文件

也可以使用 Qt 的选项，例如 -platform offscreen、-style Fusion。
</source>
        <translation>Usage: vellix [--language LANG] [BOOK.vellix | FILE...]
       vellix --help | --version

Opens the Vellix window, which makes a book into a Java ME phone e-book.
Given a book file (.vellix) it opens that book; given text files (.txt or other
plain text), EPUB, FB2 or HTML pages it opens them in the &quot;Import Text&quot; dialog,
to be split into chapters and added to the book. To make e-books from the
command line, use vellix-make.

  -h, --help         show this help
  --version          show the version
  --language LANG    the interface language: zh_CN (Simplified Chinese) or en
                     (English), for this run; without it, the choice under
                     &quot;Settings → Language&quot;, else the environment (English when
                     LANGUAGE, LC_ALL or LC_MESSAGES starts with en)
  --                 the arguments after it are all files

Qt&apos;s options work too, for example -platform offscreen, -style Fusion.
</translation>
    </message>
</context>
<context>
    <name>TerminalProgress</name>
    <message>
        <source>第 %1/%2 卷 </source>
        <translation>Volume %1/%2 </translation>
    </message>
    <message>
        <source>正在打包</source>
        <translation>Packing</translation>
    </message>
    <message>
        <source>第 %1/%2 章</source>
        <translation>Chapter %1/%2</translation>
    </message>
</context>
<context>
    <name>TextFileWords</name>
    <message>
        <source>%1 按 %2 读取时第 %3 行含有空字节(NUL)，不是文本文件</source>
        <translation>%1 read as %2 has a null byte (NUL) on line %3; it is not a text file</translation>
    </message>
    <message>
        <source>%1 不是有效的 %2 文本：第 %3 行有无法解码的字节</source>
        <translation>%1 is not valid %2 text: line %3 has bytes that cannot be decoded</translation>
    </message>
    <message>
        <source>%1: 未知的编码 %2</source>
        <translation>%1: unknown encoding %2</translation>
    </message>
    <message>
        <source>%1 太大(共 %2 字节)，文本文件不能超过 %3 MB</source>
        <translation>%1 is too large (%2 bytes); a text file may not exceed %3 MB</translation>
    </message>
    <message>
        <source>超过 %1</source>
        <translation>more than %1</translation>
    </message>
    <message>
        <source>已取消读取 %1</source>
        <translation>Cancelled reading %1</translation>
    </message>
    <message>
        <source>%1 按 %2 读取时有 %3 处无法解码的字节，已替换为 �:</source>
        <translation>%1 read as %2 has %3 bytes that cannot be decoded, replaced by �:</translation>
    </message>
    <message>
        <source>
  第 %1 行: …%2�%3… (字节 %4)</source>
        <translation>
  line %1: …%2�%3… (byte %4)</translation>
    </message>
    <message>
        <source>
  …共 %1 处</source>
        <translation>
  …%1 in all</translation>
    </message>
</context>
<context>
    <name>TextJobWords</name>
    <message>
        <source>正则表达式 %1 回溯太多(一行的匹配共超过 %2 步)，已停止。请改写它，例如不要用 (.*.*) 这样的重复</source>
        <translation>The regular expression %1 backtracks too much (more than %2 steps for one line&apos;s matches) and was stopped. Rewrite it, for example without repeats like (.*.*)</translation>
    </message>
    <message>
        <source>正则表达式 %1 回溯太多(一次匹配超过 %2 步)，已停止。请改写它，例如不要用 (a+)+ 这样的嵌套重复</source>
        <translation>The regular expression %1 backtracks too much (more than %2 steps for one match) and was stopped. Please rewrite it, for example without nested repetition such as (a+)+</translation>
    </message>
    <message>
        <source>正则表达式 %1 的替换文本 %2 无效: %3</source>
        <translation>The replacement text %2 of the regular expression %1 is not valid: %3</translation>
    </message>
    <message>
        <source>正则表达式 %1 无法匹配: %2</source>
        <translation>The regular expression %1 cannot match: %2</translation>
    </message>
    <message>
        <source>无法载入简繁转换 %1: %2</source>
        <translation>Cannot load the Chinese conversion %1: %2</translation>
    </message>
    <message>
        <source>转换后第 %1 章“%2”有 %3 字节，一章最多 %4 字节。什么也没有转换。</source>
        <translation>After the conversion chapter %1 &quot;%2&quot; would have %3 bytes; a chapter holds at most %4 bytes. Nothing was converted.</translation>
    </message>
    <message>
        <source>替换后第 %1 章“%2”有 %3 字节，一章最多 %4 字节。什么也没有替换。</source>
        <translation>After the replacement chapter %1 &quot;%2&quot; would have %3 bytes; a chapter holds at most %4 bytes. Nothing was replaced.</translation>
    </message>
    <message>
        <source>转换后全书有 %1 字节，书文件最多 %2 字节。什么也没有转换。</source>
        <translation>After the conversion the book would have %1 bytes; a book file holds at most %2 bytes. Nothing was converted.</translation>
    </message>
    <message>
        <source>替换后全书有 %1 字节，书文件最多 %2 字节。什么也没有替换。</source>
        <translation>After the replacement the book would have %1 bytes; a book file holds at most %2 bytes. Nothing was replaced.</translation>
    </message>
    <message>
        <source>第 %1 行: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>第 %1 章“%2”%3</source>
        <translation>chapter %1 &quot;%2&quot; %3</translation>
    </message>
</context>
<context>
    <name>UserMessageBox</name>
    <message>
        <source>打开文件夹</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>没有可以打开文件夹的程序。文件夹是：
%1</source>
        <translation>No program can open the folder. The folder is:
%1</translation>
    </message>
    <message>
        <source>
…（全文见“%1”）</source>
        <translation>
… (the whole text is in &quot;%1&quot;)</translation>
    </message>
</context>
<context>
    <name>Vellix</name>
    <message>
        <source>另一个 Vellix 窗口（进程 %1）正在使用工作文件夹 %2。
同一个文件夹只能打开一个窗口，本窗口将关闭，没有改动其中的任何文件。</source>
        <translation>Another Vellix window (process %1) is using the working folder %2.
Only one window can use a folder; this window will close without changing any file in it.</translation>
    </message>
    <message>
        <source>无法锁定工作文件夹 %1（不能在其中建立 %2），窗口将关闭。</source>
        <translation>Cannot lock the working folder %1 (cannot create %2 in it); the window will close.</translation>
    </message>
</context>
<context>
    <name>VellixDoc</name>
    <message>
        <source>Vellix 书 (*.%1);;所有文件 (*)</source>
        <translation>Vellix books (*.%1);;All files (*)</translation>
    </message>
    <message>
        <source>是否保存对“%1”的修改？</source>
        <translation>Save the changes to &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>上次未正常退出时留下的恢复文件无法读取，已保留在 %1。
%2</source>
        <translation>The recovery file left when Vellix last did not exit normally cannot be read; it is kept in %1.
%2</translation>
    </message>
    <message>
        <source>Vellix 上次没有正常退出。找到了未保存的书“%1”(%2 个目录，保存于 %3)。
要恢复它吗？</source>
        <translation>Vellix did not exit normally last time. An unsaved book &quot;%1&quot; was found (%2 chapters, saved at %3).
Recover it?</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>工作文件夹中有上次留下的 %1 个目录文件。
要把它们恢复成一本书吗？</source>
        <translation>The working folder holds %1 chapter files left last time.
Recover them as a book?</translation>
    </message>
    <message>
        <source>上次留下的目录文件已移到 %1，没有删除。</source>
        <translation>The chapter files left last time were moved to %1, not deleted.</translation>
    </message>
    <message>
        <source>正在写入目录文件…</source>
        <translation>Writing chapter files…</translation>
    </message>
</context>
<context>
    <name>VellixView</name>
    <message>
        <source>请先增加目录</source>
        <translation>Please add a chapter first</translation>
    </message>
</context>
<context>
    <name>WorkingFolder</name>
    <message>
        <source>无法建立工作目录 %1：%2</source>
        <translation>Cannot create the working folder %1: %2</translation>
    </message>
    <message>
        <source>无法锁定工作目录 %1：%2</source>
        <translation>Cannot lock the working folder %1: %2</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>已有 %1 个 Vellix 窗口在 %2 中工作，请先关闭一些。</source>
        <translation>%1 Vellix windows are already working in %2; please close some first.</translation>
    </message>
    <message>
        <source>无法进入工作目录 %1：%2</source>
        <translation>Cannot enter the working folder %1: %2</translation>
    </message>
</context>
</TS>
