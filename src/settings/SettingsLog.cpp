/*
 * Defines the settings logging category, with debug messages off by default.
 */
#include "settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "deze.settings", QtInfoMsg)
