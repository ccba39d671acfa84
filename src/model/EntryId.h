#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace deze {

// The identifier of a task or of a task-row entry: what it stands for, and the text that stored
// tables, settings and drags carry ("workspace:<id>", "auto:<pid>", ...), kept exactly as older
// versions wrote it.
class EntryId {
public:
    enum class Kind : std::uint8_t {
        Other, // any other text: a launcher, an application, or one this version does not know
        Window, // "ax:<pid>:<key>": a window read through accessibility
        ListedWindow, // "cg:<pid>:<number>": a window only the window server lists
        Workspace, // "workspace:<workspace id>": a workspace shown as a task
        AutomaticGroup, // "auto:<pid>": the windows of one process
        CustomGroup, // "custom:<key>": a group the user made
        SingleGroup, // "single:<task id>": a window taken out of its group (Zudizov Dovrin mode)
        ZudizovGroup, // "zudizov:<task id>": a window without a process (Zudizov Dovrin mode)
    };

    EntryId() = default;
    // The kind read from the text's prefix; the text is kept as it stands.
    static EntryId fromText(const QString& text);
    static Kind kindOf(QStringView text);

    static EntryId window(qint32 pid, const QString& key);
    static EntryId listedWindow(qint32 pid, qint64 number);
    static EntryId workspace(const QString& workspaceId);
    static EntryId automaticGroup(qint32 pid);
    static EntryId customGroup(const QString& key);
    static EntryId singleGroup(const QString& taskId);
    static EntryId zudizovGroup(const QString& taskId);

    // The start every window id of the process has, for the two window kinds: "ax:<pid>:".
    static QString windowPrefix(Kind kind, qint32 pid);

    // What a drag of a task-row entry carries, when not a window's own id: a group's id, the id of
    // a window dragged out of a group's list, or a workspace's id, after its prefix.
    static inline const QString groupDragPrefix = QStringLiteral("group::");
    static inline const QString groupWindowDragPrefix = QStringLiteral("groupwindow::");
    static inline const QString workspaceDragPrefix = QStringLiteral("workspace::");
    static QString groupDragKey(const QString& groupId) { return groupDragPrefix + groupId; }
    static QString groupWindowDragKey(const QString& taskId) { return groupWindowDragPrefix + taskId; }

    Kind kind() const { return kind_; }
    bool is(Kind kind) const { return kind_ == kind; }
    const QString& text() const { return text_; }
    // What follows the kind's prefix: the workspace id, the group key, "<pid>:<key>" of a window;
    // the whole text for Other.
    QStringView rest() const;

    friend bool operator==(const EntryId&, const EntryId&) = default;

private:
    EntryId(Kind kind, QString text) : kind_(kind), text_(std::move(text)) { }

    Kind kind_ = Kind::Other;
    QString text_;
};

} // namespace deze
