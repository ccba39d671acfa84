#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace deze::settings {

struct ExpertRowsInputs;

// Slots 15–17 of the expert stack: "Smooth CPU Counter", its Readings and the Trash wait.
void cpuTrashRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);

// The scan and refresh rows that the rate rows place between their sliders.
void badgeScanOptionsRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);
void badgeScanLimitsRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);
void showConfirmRefreshRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);
void refreshModesRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);

} // namespace deze::settings
