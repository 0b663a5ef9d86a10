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
    private Bookmarks bookmarks;
    /** The bookmarks screen: "add here" first, then the bookmarks. */
    private List marks;

    /** The record of the place and the settings, and the one of the bookmarks beside it. */
    private static final int PLACE_RECORD = 1;
    private static final int BOOKMARKS_RECORD = 2;

    private Command readCommand;
    private Command continueCommand;
    private Command aboutCommand;
    private Command exitCommand;
    private Command backCommand;
    private Command readOnCommand;
    private Command deleteCommand;

    protected void startApp() {
        if (display != null) {
            return; // back from a pause: the screen the reader left is still current
        }
        display = Display.getDisplay(this);
        // Before any word is shown: the package may carry them in another language.
        Words.load(getClass().getResourceAsStream("/words"));
        readCommand = new Command(Words.get(Word.READ), Command.OK, 1);
        continueCommand = new Command(Words.get(Word.CONTINUE), Command.SCREEN, 2);
        aboutCommand = new Command(Words.get(Word.ABOUT), Command.SCREEN, 3);
        exitCommand = new Command(Words.get(Word.EXIT), Command.EXIT, 9);
        backCommand = new Command(Words.get(Word.CONTENTS), Command.BACK, 1);
        readOnCommand = new Command(Words.get(Word.BACK), Command.BACK, 1);
        deleteCommand = new Command(Words.get(Word.DELETE), Command.SCREEN, 2);
        try {
            index = readIndex();
        } catch (IOException e) {
            stop(Words.get(Word.NO_INDEX));
            return;
        } catch (OutOfMemoryError e) {
            stop(Words.get(Word.NO_MEMORY_BOOK));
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

        bookmarks = Bookmarks.fromBytes(load(BOOKMARKS_RECORD), index.count());
        ReadingPosition saved = ReadingPosition.fromBytes(load(PLACE_RECORD));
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
            exit();
        } else if (d == marks) {
            bookmarkAction(c);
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

    void exit() {
        destroyApp(true);
        notifyDestroyed();
    }

    /** The bookmarks of the book, with "add one at the page shown" first. */
    void showBookmarks() {
        marks = new List(Words.get(Word.BOOKMARKS), Choice.IMPLICIT);
        marks.append(Words.get(Word.ADD_BOOKMARK), null);
        for (int i = 0; i < bookmarks.count; i++) {
            marks.append(Words.fill(Word.BOOKMARK,
                new String[] { index.titles[bookmarks.entries[i]], bookmarks.words[i] }), null);
        }
        marks.addCommand(deleteCommand);
        marks.addCommand(readOnCommand);
        marks.setCommandListener(this);
        display.setCurrent(marks);
    }

    private void bookmarkAction(Command c) {
        int selected = marks.getSelectedIndex();
        if (c == readOnCommand) {
            display.setCurrent(pages);
        } else if (c == deleteCommand) {
            if (selected > 0) {
                bookmarks.delete(selected - 1);
                saveBookmarks(selected - 1);
            }
        } else if (selected == 0) {
            int at = bookmarks.add(pages.entry(), pages.anchor(), pages.firstWords());
            if (at < 0) {
                alert(Words.fill(Word.BOOKMARKS_FULL, String.valueOf(Bookmarks.MAX)), marks);
            } else {
                saveBookmarks(at + 1);
            }
        } else if (selected > 0) {
            pages.open(bookmarks.entries[selected - 1], bookmarks.offsets[selected - 1]);
        }
    }

    /**
     * Writes the bookmarks and shows the list again at item selected; a
     * failure is told every time, the bookmarks being kept until a later
     * write or the end of the run.
     */
    private void saveBookmarks(int selected) {
        showBookmarks();
        marks.setSelectedIndex(Math.min(selected, marks.size() - 1), true);
        int problem = write(BOOKMARKS_RECORD, bookmarks.toBytes());
        if (problem >= 0) {
            alert(Words.get(problem == Word.PLACE_FULL ? Word.BOOKMARK_FULL : Word.BOOKMARK_FAILED), marks);
        }
    }

    /** What ends the volume's last entry: the next volume's name, or null when none follows. */
    String volumeEndNote() {
        String next = getAppProperty("Vellix-Next-Volume");
        return next == null ? null : Words.fill(Word.VOLUME_END, next);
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
        Alert alert = new Alert(Words.get(Word.NOTE), message, null, AlertType.ERROR);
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
        int problem = write(PLACE_RECORD, settings.toBytes());
        if (problem < 0) {
            failureTold = false;
        } else if (!failureTold && next != null) {
            failureTold = true;
            alert(Words.get(problem), next);
        }
    }

    /**
     * Writes record id of the book's store, adding the records before it that
     * are missing: -1, or the word that tells why it could not.
     */
    private int write(int id, byte[] data) {
        RecordStore store = null;
        int problem = -1;
        try {
            store = RecordStore.openRecordStore(ReadingPosition.storeName(index.name), true);
            int n = store.getNumRecords();
            if (n >= id) {
                store.setRecord(id, data, 0, data.length);
            }
            for (; n < id; n++) {
                // Those before it, empty, are read as none.
                store.addRecord(data, 0, n == id - 1 ? data.length : 0);
            }
        } catch (RecordStoreFullException e) {
            problem = Word.PLACE_FULL;
        } catch (Exception e) {
            problem = Word.PLACE_FAILED;
        }
        close(store);
        return problem;
    }

    /** Record id of the book's store; null when it has none or cannot be read. */
    private byte[] load(int id) {
        RecordStore store = null;
        byte[] data = null;
        try {
            store = RecordStore.openRecordStore(ReadingPosition.storeName(index.name), true);
            if (store.getNumRecords() >= id) {
                data = store.getRecord(id);
            }
        } catch (Exception e) {
            data = null;
        }
        close(store);
        return data;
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
        offer.append(new StringItem(Words.get(Word.LAST_READ), index.titles[settings.entry]));
        offer.append(Words.get(Word.OFFER));
        offer.addCommand(continueCommand);
        offer.addCommand(backCommand);
        offer.addCommand(exitCommand);
        offer.setCommandListener(this);
        display.setCurrent(offer);
    }

    private void showAbout() {
        if (about == null) {
            about = new Form(Words.get(Word.ABOUT));
            about.append(new StringItem(index.name, index.comment.length() > 0 ? index.comment
                : Words.get(Word.NO_COMMENT)));
            String volume = getAppProperty("Vellix-Volume");
            int slash = volume == null ? -1 : volume.indexOf('/');
            if (slash > 0) {
                about.append(Words.fill(Word.VOLUME,
                    new String[] { volume.substring(0, slash), volume.substring(slash + 1) }));
            }
            about.addCommand(backCommand);
            about.setCommandListener(this);
        }
        display.setCurrent(about);
    }

    /** The keys of the reading screen. */
    void showKeys() {
        Form keys = new Form(Words.get(Word.KEYS));
        keys.append(Words.get(Word.KEY_LINES));
        if (pages.hasPointerEvents()) {
            keys.append(Words.get(Word.POINTER_LINES));
        }
        keys.addCommand(readOnCommand);
        keys.setCommandListener(this);
        display.setCurrent(keys);
    }

    /** Nothing to read: say why, offer only the way out. */
    private void stop(String message) {
        Form form = new Form(Words.get(Word.NOTE));
        form.append(message);
        form.addCommand(exitCommand);
        form.setCommandListener(this);
        display.setCurrent(form);
    }
}
