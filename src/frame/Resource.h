#pragma once

// Command numbers of the menu, the accelerators and the popups.
enum CommandId : int {
    ID_ADD_CHAPTER = 136,
    ID_SET_BOOK_NAME = 137,
    ID_DELETE_LAST_CHAPTER = 32780,
    ID_RENAME_CHAPTER = 32781,
    ID_MAKE_BOOK = 32782,
    ID_FONT_SETTINGS = 32788,
    ID_FILE_IMPORT_TEXT = 32850,
    ID_FILE_EXPORT_TEXT = 32851,
    ID_VIEW_PHONE_PREVIEW = 32870,
    ID_BACKGROUND_COLOR = 32789,
    ID_INSERT_CHAPTER = 32790,
    ID_DELETE_SELECTED = 32791,
    ID_MOVE_UP = 32792,
    ID_MOVE_DOWN = 32793,
    ID_SPLIT_CHAPTER = 32794,
    ID_MERGE_CHAPTER = 32795,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FIRST = 57616, // the recent books take the numbers from here on
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// The control identifier of the in-place title editor.
constexpr int IDC_INPUT_EDIT = 109;
