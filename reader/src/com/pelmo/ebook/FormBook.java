package com.pelmo.ebook;

import java.io.IOException;
import java.io.InputStream;
import javax.microedition.lcdui.Alert;
import javax.microedition.lcdui.AlertType;
import javax.microedition.lcdui.Choice;
import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Displayable;
import javax.microedition.lcdui.Form;
import javax.microedition.lcdui.List;
import javax.microedition.lcdui.StringItem;
import javax.microedition.midlet.MIDlet;
import javax.microedition.rms.RecordStore;
import javax.microedition.rms.RecordStoreFullException;

/**
 * The e-book reader: the list of entries from "index", the comment, and the
 * reading screen; remembers the place and the display settings per book.
 */
public class FormBook extends MIDlet implements CommandListener {
    private Display display;
    private BookIndex index;
    private List contents;
    private PageCanvas pages;
    private final ReadingPosition settings = new ReadingPosition();
    private Form about;
    /** A failed write of the place has been told, and none has succeeded since. */
    private boolean failureTold;

    private final Command readCommand = new Command("阅读", Command.OK, 1);
    private final Command continueCommand = new Command("继续阅读", Command.SCREEN, 2);
    private final Command aboutCommand = new Command("简介", Command.SCREEN, 3);
    private final Command exitCommand = new Command("退出", Command.EXIT, 9);
    private final Command backCommand = new Command("目录", Command.BACK, 1);
    private final Command readOnCommand = new Command("返回", Command.BACK, 1);

    protected void startApp() {
        if (display != null) {
            return; // back from a pause: the screen the reader left is still current
        }
        display = Display.getDisplay(this);
        try {
            index = readIndex();
        } catch (IOException e) {
            stop("无法读取本书的目录，安装包可能已损坏。请重新下载本书。");
            return;
        } catch (OutOfMemoryError e) {
            stop("手机内存不足，无法打开本书。");
            return;
        }
        contents = new List(index.name, Choice.IMPLICIT);
        for (int i = 0; i < index.count(); i++) {
            contents.append(index.titles[i], null);
        }
        contents.addCommand(readCommand);
        contents.addCommand(continueCommand);
        contents.addCommand(aboutCommand);
        contents.addCommand(exitCommand);
        contents.setCommandListener(this);
        pages = new PageCanvas(this, index, settings);

        ReadingPosition saved = loadSettings();
        if (saved != null) {
            settings.textSize = saved.textSize;
            settings.night = saved.night;
            if (saved.entry >= 0 && saved.entry < index.count()) {
                settings.entry = saved.entry;
                settings.offset = saved.offset;
                contents.setSelectedIndex(saved.entry, true);
                offerToContinue();
                return;
            }
        }
        display.setCurrent(contents);
    }

    protected void pauseApp() {
        if (pages != null) {
            pages.save(null);
        }
    }

    protected void destroyApp(boolean unconditional) {
        if (pages != null) {
            pages.save(null);
        }
    }

    public void commandAction(Command c, Displayable d) {
        if (c == exitCommand) {
            destroyApp(true);
            notifyDestroyed();
        } else if (c == backCommand) {
            display.setCurrent(contents);
        } else if (c == readOnCommand) {
            display.setCurrent(pages);
        } else if (c == continueCommand) {
            if (settings.entry >= 0) {
                pages.open(settings.entry, settings.offset);
            } else {
                pages.open(0, 0);
            }
        } else if (c == aboutCommand) {
            showAbout();
        } else if (d == contents) {
            // readCommand, or the list's own select command
            int selected = contents.getSelectedIndex();
            if (selected >= 0) {
                pages.open(selected, 0);
            }
        }
    }

    /** The time the writes of the place are spaced by; tests give their own. */
    long now() {
        return System.currentTimeMillis();
    }

    Display display() {
        return display;
    }

    /** Back to the list at entry, with the place noted written. */
    void showContents(int entry) {
        if (entry >= 0 && entry < contents.size()) {
            contents.setSelectedIndex(entry, true);
        }
        display.setCurrent(contents);
        saveSettings(contents);
    }

    /** A problem with one entry: tell the reader, then back to the list. */
    void showError(String message) {
        alert(message, contents);
    }

    /** A message that stays until dismissed, then the screen next. */
    void alert(String message, Displayable next) {
        Alert alert = new Alert("提示", message, null, AlertType.ERROR);
        alert.setTimeout(Alert.FOREVER);
        display.setCurrent(alert, next);
    }

    /**
     * Stores the settings and the place, one small record per book. A store
     * that fails is told over the screen next (unless null), once until a
     * write succeeds again: the reader keeps reading either way.
     */
    void saveSettings(Displayable next) {
        settings.written(now());
        RecordStore store = null;
        String problem = null;
        try {
            store = RecordStore.openRecordStore(ReadingPosition.storeName(index.name), true);
            byte[] data = settings.toBytes();
            if (store.getNumRecords() == 0) {
                store.addRecord(data, 0, data.length);
            } else {
                store.setRecord(1, data, 0, data.length);
            }
        } catch (RecordStoreFullException e) {
            problem = "手机存储空间已满，无法记住读到的位置。请删除手机里的一些文件或程序。";
        } catch (Exception e) {
            problem = "手机的记录存储出错，无法记住读到的位置。";
        }
        close(store);
        if (problem == null) {
            failureTold = false;
        } else if (!failureTold && next != null) {
            failureTold = true;
            alert(problem, next);
        }
    }

    private ReadingPosition loadSettings() {
        RecordStore store = null;
        ReadingPosition saved = null;
        try {
            store = RecordStore.openRecordStore(ReadingPosition.storeName(index.name), true);
            if (store.getNumRecords() > 0) {
                saved = ReadingPosition.fromBytes(store.getRecord(1));
            }
        } catch (Exception e) {
            saved = null;
        }
        close(store);
        return saved;
    }

    private static void close(RecordStore store) {
        if (store != null) {
            try {
                store.closeRecordStore();
            } catch (Exception e) {
                // nothing left to save
            }
        }
    }

    private BookIndex readIndex() throws IOException {
        InputStream in = getClass().getResourceAsStream("/index");
        if (in == null) {
            throw new IOException("no index");
        }
        try {
            return BookIndex.read(in);
        } finally {
            in.close();
        }
    }

    private void offerToContinue() {
        Form offer = new Form(index.name);
        offer.append(new StringItem("上次读到：", index.titles[settings.entry]));
        offer.append("选择“继续阅读”回到上次的位置，或返回目录。");
        offer.addCommand(continueCommand);
        offer.addCommand(backCommand);
        offer.addCommand(exitCommand);
        offer.setCommandListener(this);
        display.setCurrent(offer);
    }

    private void showAbout() {
        if (about == null) {
            about = new Form("简介");
            about.append(new StringItem(index.name, index.comment.length() > 0 ? index.comment : "（本书没有简介）"));
            about.addCommand(backCommand);
            about.setCommandListener(this);
        }
        display.setCurrent(about);
    }

    /** The keys of the reading screen. */
    void showKeys() {
        Form keys = new Form("按键说明");
        keys.append("2/8 或上/下：上一页/下一页\n4/6 或左/右：上一章/下一章\n*：字体大小\n#：日间/夜间");
        if (pages.hasPointerEvents()) {
            keys.append("点屏幕右侧或下方：下一页\n点屏幕左侧或上方：上一页\n左右滑动：翻页");
        }
        keys.addCommand(readOnCommand);
        keys.setCommandListener(this);
        display.setCurrent(keys);
    }

    /** Nothing to read: say why, offer only the way out. */
    private void stop(String message) {
        Form form = new Form("提示");
        form.append(message);
        form.addCommand(exitCommand);
        form.setCommandListener(this);
        display.setCurrent(form);
    }
}
