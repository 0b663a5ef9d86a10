<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AboutDlg</name>
    <message>
        <source>关于Vellix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vellix 1.1 版</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作者：Vellix 开发组</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>联系：请在项目的问题列表中留言</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>&apos;%1&apos; 不是内部或外部命令，也不是可运行的程序
或批处理文件。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法运行 %1: %2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运行超过 %1 秒，已被终止。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
…(中间省略 %1 字节)…
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BookCommands</name>
    <message>
        <source>输入文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移动目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拆分目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合并到上一目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置书名</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BookFile</name>
    <message>
        <source>…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BookFileWords</name>
    <message>
        <source>文件不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读写出错(磁盘或网络故障)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径中有一段不是文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径太长</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹 %1 是只读的(没有在其中写文件的权限)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹 %1 在只读的文件系统上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹 %1 不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不是文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注释</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机预设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>阅读器语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原书文件的路径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>值“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>触发器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>索引</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>虚拟表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已中断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存被信号中断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少 Qt 的 SQLite 驱动(libqt6sql6-sqlite)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有读取它的权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite 没有说明原因</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有写入的权限(文件或文件系统是只读的)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开(文件夹不存在或没有权限)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其中有超过 %1 字节的文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它是文件夹，不是书文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它是管道，不是普通文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它是设备，不是普通文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它不是普通文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件在读取时变短了</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这不是 Vellix 的书文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件不完整(只有 %1 字节)，可能没有传完或被截断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件不完整(只有 %1 字节，应有 %2 字节)，可能没有传完或被截断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(页大小 %1 不对)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它的部分改动还在日志文件 %1 中(保存它的程序可能还开着它)，请用那个程序关闭它后再打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它的一次改动没有写完(日志文件 %1 还在)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”是%2而不是表，书文件只能有数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表“%1”的列或类型与 Vellix 保存的不同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它含有%1“%2”，书文件只能有 Vellix 保存的两个表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(缺少表 %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(目录的序号不连续)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(书的值有 %1 个，最多 %2 个)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(%1不是文字)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(每个包的大小上限不是数字: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(阅读器语言不是 zh 或 en: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(字体不是手机字体、内置字体或自动: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 章的标题或正文不是文字(而是 %2、%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 章的标题或正文太长(超过 %2 字节)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它是由更新版本的 Vellix 保存的(格式版本 %1，本程序只认识到版本 %2)，请升级 Vellix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已损坏(格式版本 %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书有 %1 章，超过手机上的阅读器能容纳的 %2 章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 章的标题含有控制字符 U+%2，标题只能是一行文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 章的标题太长(%2 字节，最多 %3 字节)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 章太长(%2 字节，一章最多 %3 字节，请拆分)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1太长(%2 字节，最多 %3 字节)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书文件太大(%1 MB，最多 %2 MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法保存书文件 %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开书文件 %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BookOpenProgress</name>
    <message>
        <source>打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在打开 %1…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BookStepWords</name>
    <message>
        <source>目录文件无法写入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”没有完成，书、目录列表和目录文件都保持原样。
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BookText</name>
    <message>
        <source>UTF-8 文本 (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB18030 文本 (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这本书还没有章节，没有可以导出的文本。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未命名</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CConvertDlg</name>
    <message>
        <source>简繁转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整本书(&amp;B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本目录(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转换：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>范围：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDialogST</name>
    <message>
        <source>字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内置字体(包里带上用到的每个字，包会大很多)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动(只带手机字符集里没有的字)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CImportDialog</name>
    <message>
        <source>读取文件时出错，没有导入。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>简繁转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在转换简繁…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已取消简繁转换，什么也没有改变。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>简繁转换：没有需要转换的文字。</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>已转换 %n 个目录。“撤消”可以恢复。</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CSendToPhoneDlg</name>
    <message>
        <source>发送到手机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机和电脑连在同一个网络（同一个 Wi-Fi）时，用手机扫描二维码或在手机浏览器中输入网址，打开安装页：Java 手机点“安装”，Android 上的 J2ME 模拟器点“下载 JAR”，没有 Java 的手机可以在浏览器中阅读。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹中的所有书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>任选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装页：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在浏览器中阅读：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每个包的网址（.jad 用于安装，.jar 用于模拟器）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>记录：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法发送到手机：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不发送：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始在 %1 端口 %2 上发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已停止发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点“开始发送”后显示网址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取要发送的书…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已取消，没有开始发送。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChapterInput</name>
    <message>
        <source>%1 太大，文本文件不能超过 %2 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 太长(超过 %2 字节)，一章最多 %3 字节，可用 --split 分章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，可用 --encoding 指定编码，或用 --bad-bytes replace 替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，可用 --encoding 指定编码</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChapterListModel</name>
    <message>
        <source>
太长，制作时会被拒绝：请拆分这个目录。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2 个字，存储为 %3 字节（上限 %4 字节）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2 个字，存储为至多 %3 字节（上限 %4 字节）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
在 %1×%2 的手机上（%3字）共 %4 页</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLineMake</name>
    <message>
        <source>已被 %1 中断，未完成的文件没有写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已保存书文件 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号	标题	字数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出文件夹 %1 中的 %2 不是 Vellix 制作的包，没有替换；要替换它们，请加 --overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有一章可以制作，没有制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书文件 %1 中没有目录，没有制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已把 %1 章导出到 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法发送: 找不到发送程序 vellix-serve(应与 vellix-make 一起安装)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法发送: 无法启动 %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书名“%1”取自%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(不确定: 跳过了网站名或网址，可用 --book-name 指定)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分章得到 %1 章，超过书最多能容纳的 %2 章，没有保存；可用 --split volumes 只按卷标题分章，或用 --split size --chapter-chars %3 按字数分章</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConvertDlg</name>
    <message>
        <source>简→繁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>繁→简</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>繁→简(台湾用语)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>繁→简(香港)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogADD</name>
    <message>
        <source>添加文章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标题</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogST</name>
    <message>
        <source>不分卷</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注释</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浏览…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每个包不超过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机预设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, ASCII 文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注释还可输入 %1 字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注释超出 %1 字节，制作时将被拒绝</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>阅读器语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>太大的章在包中分开</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>无标题</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileErrorReport</name>
    <message>
        <source>命令执行失败。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileErrorWords</name>
    <message>
        <source>%1 没有发生错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到 %1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 包含无效的路径。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开 %1，因为打开的文件太多。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拒绝访问 %1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用了与 %1 关联的无效文件句柄。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法删除 %1，因为它正在使用中。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法创建 %1，因为目录已满。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在 %1 上定位失败。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>访问 %1 时发生硬件输入输出错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>访问 %1 时发生共享冲突，它正被另一个程序使用。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁定 %1 时发生冲突。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写入 %1 时磁盘已满。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>访问 %1 时试图越过文件末尾。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>访问 %1 时发生未知错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindReplaceDlg</name>
    <message>
        <source>查找内容(&amp;N):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换为(&amp;P):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正则表达式中 $1 是第一组，$$ 是 $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正则表达式(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区分大小写(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整本书(&amp;B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本目录(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找下一个(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找上一个(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部查找(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部替换(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这本书还没有目录，没有可以查找的文字。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已取消，什么也没有改变。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1找不到“%2”。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本目录中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在查找…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已查到书的末尾，从开头继续。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已查到本目录的末尾，从开头继续。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已查到书的开头，从末尾继续。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已查到本目录的开头，从末尾继续。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共找到 %1 处，列出前 %2 处。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共找到 %1 处。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这一处所在的目录已经删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录已改动，没有第 %1 行了。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录已改动，这一处已经不在原处。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已替换 1 处。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在替换…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>范围：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已替换 %1 处（%2 个目录）。“撤消”可以恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>也查找标题(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“全部替换”也替换目录标题中的每一处，与正文一起作为一步撤消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已替换正文 %1 处（%2 个目录）、标题 %3 处（%4 个标题）。“撤消”可以恢复。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>黑色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>褐红色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绿色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>橄榄色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>深蓝色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>紫色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>深青色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灰色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>银色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>酸橙色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黄色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>紫红色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水绿色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>白色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>颜色(&amp;C):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AaBbYyZz 中文字体示例</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>导入文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按章节标题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按字数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加在下一章的标题前</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单独成为一章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删去</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合并句中断开的行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除空行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除行首缩进</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取… %p%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换后导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请添加要导入的文本文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>。请为它选择其他编码，或按“替换后导入”把每处换成 � 后导入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共 %1 章，%2 字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不分章（每个文件一章）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只按卷标题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空：第N章、序章、番外、Chapter N 等</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除网站广告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>章名保留前缀</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留标题前网站留下的“正文”“《书名》目录”、网址等，默认只保留标题本身</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不转换简繁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正则表达式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只替换章名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分章：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标题规则（正则表达式）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>卷标题（第N卷）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每章字数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只按卷标题分章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按字数分章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（无法读取）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（%1 处无法解码）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分章得到 %1 章，加上书中已有的 %2 章，超过书最多能容纳的 %3 章。可以只按卷标题分章，或按字数分章(每章约 %4 字)，或取消。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作者：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportWords</name>
    <message>
        <source>文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是压缩包，但其中没有 EPUB 或 FB2 电子书，无法导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不是有效的 %2 文件，压缩包无法读取%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不是有效的 EPUB：缺少或无法读取 %2%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不是有效的 %2 文件%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不是有效的 %2：缺少或无法读取 %3%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 受 DRM 保护，无法导入%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 中没有文字(只有图片或空白)，无法导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 中的文件名“%2”指向压缩包以外，为安全起见拒绝导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 中的文件太多(%2 个，最多 %3 个)，拒绝导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 太大，不能超过 %2 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 太大：解压到 %2 时超过了上限(每个文件 %3 MB，共 %4 MB)，拒绝导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2 的标记嵌套太深，不像是书，拒绝导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 中的 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 中的 %2 解压后比压缩时大 %3 倍以上，可能是恶意的压缩包，拒绝导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 张图片以“%2”标出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个不是文字的文档未导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: 删除网站广告 %2 处</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
  … 共 %1 处</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在停止…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>--language 后面缺少语言(zh_CN 或 en)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知的语言: %1(可用 zh_CN 或 en)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftoverWords</name>
    <message>
        <source>无法建立文件夹 %1，上次留下的目录文件无法移开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法把上次留下的目录文件 %1 移到 %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取目录文件 %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListenWords</name>
    <message>
        <source>端口应为 0 到 65535 的整数(0 表示任选一个空闲端口): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是 IP 地址: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainFrm</name>
    <message>
        <source>大写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>滚动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建立新书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开一本书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存这本书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用新的文件名保存这本书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入文本…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把文本文件分章后加到书的末尾</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出文本…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把整本书写成一个文本文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送到手机…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最近的书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>增加目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置书名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除最后目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入目录…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在所选目录之前插入一个目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除所选目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除所选的目录和它们的文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把所选目录上移一位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把所选目录下移一位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拆分目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光标后的文字成为下面的新目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合并到上一目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把所选目录的文字接到上一目录的末尾</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤消最后一步操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重做(&amp;R)	Ctrl+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重做撤消的一步操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入剪贴板内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找(&amp;F)…	Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在整本书或本目录中查找文字或正则表达式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换(&amp;E)…	Ctrl+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在整本书或本目录中替换文字或正则表达式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找下一个(&amp;N)	F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找下一处</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找上一个(&amp;V)	Shift+F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找上一处</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示或隐藏工具栏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示或隐藏状态栏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机预览(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示或隐藏手机预览：当前目录在手机上的样子</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于 (&amp;A)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在制作…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>就绪</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定要退出吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤消“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重做“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要删除目录“%1”和它的文字吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
可以用“撤消”恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最后一个目录“%1”有 %2 个字。要删除它吗？
可以用“撤消”恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已导入 %1 章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已把 %1 章导出到 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打包程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JDK 的 jar 工具</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制作时用程序内置的打包程序生成压缩包，同一本书每次得到相同的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>否</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出文件夹 %1 中的 %2 不是 Vellix 制作的包。
要用这次制作的书替换它们吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有替换 %1，这次没有制作。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟随系统环境</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下次启动 Vellix 时使用这种语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vellix 下次启动时使用新的语言。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在局域网上把做好的包发送到手机（网址和二维码）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在制作电子书。要取消制作并关闭窗口吗？
（输出文件夹中以前的文件不会改变）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要删除所选的 %1 个目录（从“%2”起）和它们的文字吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要把所选目录“%1”的文字接到上一目录“%2”的末尾吗？
可以用“撤消”恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法发送到手机：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制作时用 JDK 的 jar 工具生成压缩包（需要安装 JDK）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内置打包程序（不需要 Java）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这本书的书文件指定把包放到 %1。
这个文件夹不在书文件所在的文件夹中，书文件也不是您在本机保存在这里的。
要把做好的包放到这个文件夹吗？（选“否”不制作，可在“设置书名”中另选输出文件夹）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>简繁转换(&amp;J)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把整本书或本目录的正文和标题在简体和繁体之间转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一个包用 JDK 的 jar 工具，分卷用内置打包程序；没有安装 JDK 时都用内置打包程序</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MakeJob</name>
    <message>
        <source>没有替换 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法开始制作：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MakeOptions</name>
    <message>
        <source>%1 需要一个值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--max-jar-kb 需要一个不小于0的整数(KB): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有这个手机预设: %1(用 --list-presets 列出全部)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知的编码: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--bad-bytes 只能是 refuse 或 replace: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--replace 需要两个值: 正则表达式和替换文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--replace 的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--volume-headings 只能是 prefix、chapter 或 drop: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--chapter-chars 需要一个正整数: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-encoding 只能是 UTF-8 或 GB18030: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知的选项: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--title 后面缺少章节文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--book 和章节文件不能同时使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--no-make 只能和 --save-book 一起使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 需要与 --split 一起使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--serve-only 需要与 --serve [地址:]端口 一起使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--serve-only 需要 --file-name(或 --book)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>需要 --file-name(或 --book)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>需要 --book-name 和 --file-name(或 --book)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有章节文件: 请给出要制作的 CHAPTER.txt(或用 --book 指定书文件)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上限不变</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不分卷</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	文件名只用 ASCII</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用法见 vellix-make --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--split 只能是 headings、volumes、size 或 none: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--convert 只能是 s2t、t2s、tw2s 或 hk2s: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pattern 不能和 --split volumes 一起使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--reader-language 只能是 zh 或 en: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--serve-all 需要与 --serve [地址:]端口 一起使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--font 只能是 phone、embedded 或 auto: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--render-page 的章和页是从1起的数，如 3 或 3:2: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--screen 需要 宽x高，每边 %1 到 %2 像素: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--text-size 只能是 small、medium 或 large: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--render-page 需要最后给出输出的 PNG 文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--render-page 需要 --screen 宽x高</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--screen、--text-size 和 --night 需要与 --render-page 一起使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--archive-tool 只能是 auto、jar 或 builtin: %1</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MakeOutcomeText</name>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1章(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请在“操作”→“设置书名”中设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请在“设置书名”中设置“每个包不超过 … KB”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可在设置书名中设置分卷</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有 JDK 时可以在“设置”→“打包程序”中选“内置打包程序”（不需要 Java）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在“设置书名”中勾选“太大的章在包中分开”，这些章会在包中分成几部分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请用 --book-name 和 --file-name 设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请用 --max-jar-kb N 设置每个包不超过 N KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可用 --max-jar-kb N 分卷(例如 --max-jar-kb 300)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有 JDK 时可以用 --archive-tool builtin 改用内置的打包程序(不需要 Java)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>去掉 --no-cut-chapters，这些章会在包中分成几部分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1太长(共%2 byte,&gt;%3 byte),请缩短再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恭喜您制作了:%1(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
输出文件夹: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
包的大小: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
部分手机无法安装大于300KB的程序，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，分成%1个包，每个不超过%2 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
共%1个包，总大小 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 至 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.jar (%2): %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1分成%2部分</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>
%n章单独做成一个包也超过上限，只在包中分成了几部分(书本身没有改变): </source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>
没有找到 JDK 的 jar 工具，这次用内置的打包程序制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
输出文件夹中还有以前制作的 %1，不属于这次制作的书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您此次制作不成功:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您还没有设置书名或文件名，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书名不能只有空白，请重设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书名的前后不能有空白，请重设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书名不能含有逗号或控制字符，请重设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>书名太长(共%1 byte,&gt;%2 byte),请缩短再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名只能是一个普通的文件名(不能含有/或\、不能是.或..、不能含有控制字符)，请重设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名“%1”含有非 ASCII 字符，而手机预设“%2”的手机只认 ASCII 文件名：请只用英文字母、数字和符号重设文件名，或改选别的手机预设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名太长(加上.jar共%1 byte,&gt;%2 byte)，请重设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名不能是temp(制作时的工作文件temp.jar用着这个名字)，请重设</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录太多(共%1个,&gt;%2个),请减少目录再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注释</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1个目录的标题“%2”含有控制字符，请修改标题再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1个目录的标题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录中的一项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您在第%1个目录“%2”文章的第%3行有空字符(NUL),请删除后再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您在第%1个目录“%2”文章字数太多(共%3%4 byte,&gt;200kb),请缩短字数再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>您在%1文章字数太多(共%2 byte,&gt;200kb),请缩短字数再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1单独做成一个包也超过每个包的上限%2 KB，请缩短或拆分这一章，或放宽上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1单独做成一个包都超过每个包的上限%2 KB，请缩短或拆分这些章，或放宽上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>；或者</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1: 约 %2 (上限 %3 KB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1的标题和书名、注释一起，单独做成一个包也超过阅读器目录的内存上限%2 byte，请缩短标题或注释再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到模板 ebook.jar。找过这些地方:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模板 %1 不是可读的 jar 文件(%2)，请换一个模板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模板 %1 中没有阅读器 %2，请换一个模板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模板 %1 的清单把 %2 写成了 %3，手机按大小写区分属性名，请改正模板或换一个模板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 就是模板 %2，制作会把模板换掉，请换一个文件名或输出目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法在 %1 中建立工作目录: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法使用输出目录: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法锁定输出目录: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出文件夹 %1 中的 %2 不是 Vellix 制作的包，没有替换，这次没有制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新的 %1 已经放入，但无法删除(%2)。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原来的 %1 放不回去(%2)，它在 %3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原来的 %1 和 %2 没有改变。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原来的 %1 都没有改变。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内置打包程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每个包不超过%1 KB时放不下阅读器模板和目录(已有%2)，请放宽上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每个包不超过%1 KB时放不下阅读器模板和目录(约需%2)，请放宽上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
也可以分卷: 这本书至少要分成%1个包，%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录太大:%1个目录分成%2组，组名和书名、注释在阅读器中要占%3 byte内存(&gt;%4 byte),请缩短注释或书名再制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请在“设置书名”中选择字体文件，或改用手机字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请分卷或改用“自动”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请改用“自动”或手机字体，或放宽上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请用 --font-file 选择字体文件，或用 --font phone 改用手机字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请用 --max-jar-kb N 分卷或用 --font auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请用 --font auto 或 --font phone，或用 --max-jar-kb 放宽上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>做出的归档不是可读的 jar 文件(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>做出的归档中没有阅读器 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>做出的归档中没有 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>做出的归档中 %1 有 %2 byte，应为 %3 byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>做出的归档中没有可读的 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>做出的归档的清单无法读取(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制作的清单无法读取(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>做出的归档的清单中 %1 不是 &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到含有汉字的字体，无法内置字体：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取字体文件“%1”，请选择别的字体文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个包用到%1个不同的字，内置字体最多%2个(手机上字形的内存有限)，%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内置字体(%1个字，压缩后%2 KB)超过每个包的上限%3 KB，%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>字体“%1”中没有这%n个字，手机上用手机字体显示：%2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1(第%2章第%3行)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>“%1”的手机可能没有这%n个字，会显示为方框：%2；可以转换为简体、替换这些字，或改用“自动”或内置字体</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>清单第%1行太长(超过%2 byte)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清单第%1行不是“名称: 值”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清单第%1行应以“Name: ”开始一节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取 %1(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法压缩 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOURCE_DATE_EPOCH 应是从1970年起的秒数: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入包(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清单太大或无法读取</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MakeProgressDialog</name>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在准备制作…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在生成压缩包…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1个包（共%2个）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在打包第%1章（共%2章）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PackageMaker</name>
    <message>
        <source>%1 中制作 %2.jar 用的临时文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PackageServer</name>
    <message>
        <source>只接受 GET 和 HEAD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有这个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装报告只接受 POST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请求的范围超出文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageRender</name>
    <message>
        <source>没有第 %1 章(这本书共 %2 章)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取书的字体(%1)，请用 --font-file 指定字体文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统的中文字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”在这个屏幕上只有 %2 页，没有第 %3 页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入 %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatternWords</name>
    <message>
        <source>正则表达式 %1 无效: %2 (位置 %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标题的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入要查找的内容。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhoneFont</name>
    <message>
        <source>小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhonePage</name>
    <message>
        <source>上一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一页</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhonePreset</name>
    <message>
        <source>自定义</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>诺基亚 S40</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>索尼爱立信 / 后期 S40</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>诺基亚 S60</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>240×320 手机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安卓 J2ME 模拟器</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhonePreview</name>
    <message>
        <source>自定义</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>夜间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1/%2 页  %3  (PgUp/PgDn 或点击翻页)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Show Details...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchHitModel</name>
    <message>
        <source>…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 个目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（第 %1 个目录）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServeMain</name>
    <message>
        <source>用法: vellix-serve [--language zh_CN|en] 文件夹 文件名 [地址:]端口
(文件名为空时发送文件夹中的所有书；由 vellix-make --serve 启动，见 vellix-make --help)
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServeUntilInterrupted</name>
    <message>
        <source>无法发送: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不发送: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装页(手机浏览器打开，或扫描二维码): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在浏览器中阅读: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在发送，按 Ctrl-C 停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已停止发送</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServeWording</name>
    <message>
        <source>只接受 GET 和 HEAD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装报告只接受 POST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请求的范围超出文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有这个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (只发送了头部，%2 字节)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (手机上已有的仍是最新的)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已发送 %2 字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 连接中断，已发送 %2/%3 字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机存储空间不足</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户取消了安装</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载时连接中断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JAR 的大小与描述文件不符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JAR 的属性与描述文件不符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>描述文件无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JAR 无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手机不支持这个程序的配置或简表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序认证失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序授权失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>推送注册失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序已被删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有 %1，请先制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不是 Vellix 制作的包，不发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取 %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 超过发送的上限 %2 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 中的大小(%2 byte)与 %3(%4 byte)不符，请重新制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 中没有 Vellix 制作的包，请先制作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法在 %1 端口 %2 上接收连接: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>客户端没有在 %1 秒内发完请求，已断开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>客户端长时间不接收数据，已断开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请求超过 %1 字节，已断开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同时连接的客户端超过 %1 个，已拒绝</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 的安装报告: %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 的安装报告: 无法识别的安装报告: &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其他方法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (页面)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServedSite</name>
    <message>
        <source>第 %1 章</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电子书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Java 手机点“安装”即可安装（书分成几个包时，每个包都要安装）；Android 上的 J2ME 模拟器点“下载 JAR”；没有 Java 的手机可以在浏览器中阅读。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在浏览器中阅读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>阅读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载 JAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这本书的章节无法读取。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一页</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SourceFormat</name>
    <message>
        <source>电子书和文本 (*.txt *.epub *.fb2 *.fb2.zip *.html *.htm *.xhtml);;文本文件 (*.txt);;所有文件 (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupArguments</name>
    <message>
        <source>未知的选项: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一次只能打开一本书文件，或者导入文本文件: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用法见 vellix --help</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TerminalProgress</name>
    <message>
        <source>第 %1/%2 卷 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在打包</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1/%2 章</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextFileWords</name>
    <message>
        <source>%1 按 %2 读取时第 %3 行含有空字节(NUL)，不是文本文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不是有效的 %2 文本：第 %3 行有无法解码的字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: 未知的编码 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 太大(共 %2 字节)，文本文件不能超过 %3 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超过 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已取消读取 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 按 %2 读取时有 %3 处无法解码的字节，已替换为 �:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
  第 %1 行: …%2�%3… (字节 %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
  …共 %1 处</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextJobWords</name>
    <message>
        <source>正则表达式 %1 回溯太多(一行的匹配共超过 %2 步)，已停止。请改写它，例如不要用 (.*.*) 这样的重复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正则表达式 %1 回溯太多(一次匹配超过 %2 步)，已停止。请改写它，例如不要用 (a+)+ 这样的嵌套重复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正则表达式 %1 的替换文本 %2 无效: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正则表达式 %1 无法匹配: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法载入简繁转换 %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转换后第 %1 章“%2”有 %3 字节，一章最多 %4 字节。什么也没有转换。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换后第 %1 章“%2”有 %3 字节，一章最多 %4 字节。什么也没有替换。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>转换后全书有 %1 字节，书文件最多 %2 字节。什么也没有转换。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换后全书有 %1 字节，书文件最多 %2 字节。什么也没有替换。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 行: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 章“%2”%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserMessageBox</name>
    <message>
        <source>打开文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有可以打开文件夹的程序。文件夹是：
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
…（全文见“%1”）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vellix</name>
    <message>
        <source>另一个 Vellix 窗口（进程 %1）正在使用工作文件夹 %2。
同一个文件夹只能打开一个窗口，本窗口将关闭，没有改动其中的任何文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法锁定工作文件夹 %1（不能在其中建立 %2），窗口将关闭。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VellixDoc</name>
    <message>
        <source>Vellix 书 (*.%1);;所有文件 (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否保存对“%1”的修改？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上次未正常退出时留下的恢复文件无法读取，已保留在 %1。
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vellix 上次没有正常退出。找到了未保存的书“%1”(%2 个目录，保存于 %3)。
要恢复它吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放弃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工作文件夹中有上次留下的 %1 个目录文件。
要把它们恢复成一本书吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上次留下的目录文件已移到 %1，没有删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在写入目录文件…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VellixView</name>
    <message>
        <source>请先增加目录</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkingFolder</name>
    <message>
        <source>无法建立工作目录 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法锁定工作目录 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已有 %1 个 Vellix 窗口在 %2 中工作，请先关闭一些。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法进入工作目录 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
