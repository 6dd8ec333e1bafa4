#pragma once
// Every command of the main window, one row each, in menu order: the window
// builds its actions, menus, tool bar and context menu from the rows, and a
// chosen command runs its row's handler against the controller's context,
// from which the handler builds the command's class for the run.

#include "app/CommandIds.h"
#include "app/Picture.h"

namespace kvr {

struct CommandContext;

enum class MenuName { File, Edit, Repeater, Export, Help, Context };

// When a command's action is enabled.
enum class EnabledWhen {
    Always,
    Document,  // while a document is open; a late trigger without one is ignored
    UndoStep,  // while a document is open and the undo history has a step that way
    Offered,   // when the context menu offers the item for its selection
};

// A command's button on the tool bar; `name` nullptr for none.
struct ToolButton {
    const char* name;
    const char* hint;
    Picture picture;
};

// What a row puts in its menu: a command, or File > Open Recent's list of files.
enum class RowKind { Command, RecentFiles };

struct CommandRow {
    RowKind kind;
    Command command;   // the menu bar's rows
    PopupItem item;    // the context menu's rows
    const char* name;  // the action's object name (a File > Open Recent menu's)
    const char* caption;
    // "" for none; "Delete" stands for the platform's delete keys.
    const char* shortcut;
    const char* otherShortcut;  // a second key, "" for none
    MenuName menu;
    bool separatorBefore;
    EnabledWhen enabled;
    ToolButton button;
    void (*run)(CommandContext& context);  // nullptr for Open Recent's list
};

struct MenuTitle {
    MenuName menu;
    const char* name;  // the menu's object name and its tool buttons' separator's start with it
    const char* caption;
};

// The menu bar's menus, left to right; the context menu is not among them.
extern const MenuTitle kMenuTitles[5];

// The rows, in menu order.
struct CommandRows {
    const CommandRow* first;
    const CommandRow* last;
    const CommandRow* begin() const { return first; }
    const CommandRow* end() const { return last; }
};
CommandRows CommandTable();

// The rows of a menu bar command and of a context menu item.
const CommandRow& CommandRowOf(Command command);
const CommandRow& CommandRowOf(PopupItem item);

}  // namespace kvr
