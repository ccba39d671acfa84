/*
 * Defines the appearance logging category; debug messages are off by default.
 */
#include "appearance/AppearanceLog.h"

Q_LOGGING_CATEGORY(lcAppearance, "deze.appearance", QtInfoMsg)
