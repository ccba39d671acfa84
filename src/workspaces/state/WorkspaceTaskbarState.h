#pragma once

#include "model/StateTypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <expected>

namespace deze::workspaces {

// One workspace's arrangement of the taskbar.
struct WorkspaceTaskbarState {
    QStringList taskOrder;
    StringMap customGroupMembers;
    StringSet forcedUngroupedWindows;
    PidSet forcedParentGroupPIDs;
    DoubleMap taskWidthOverrides;
    bool overflowReturnLocked = false;
    StringSet lockedMainWindowIDs;

    friend bool operator==(const WorkspaceTaskbarState&, const WorkspaceTaskbarState&) = default;

    QJsonObject toJson() const;
    // Every key is required.
    static std::expected<WorkspaceTaskbarState, QString> fromJson(const QJsonObject& object);
};

using WorkspaceTaskbarStateTables = QMap<QString, WorkspaceTaskbarState>;

// The colour and taskbar tables kept across a controlled restart.
struct RestartWorkspaceBackup {
    ColorTables colorTables;
    WorkspaceTaskbarStateTables taskbarTables;

    QByteArray toJson() const;
    static std::expected<RestartWorkspaceBackup, QString> fromJson(const QByteArray& data);
};

} // namespace deze::workspaces
