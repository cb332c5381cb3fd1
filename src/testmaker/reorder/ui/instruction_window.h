#pragma once

#include <optional>

class QWidget;
struct ExamContext;

/// The Instruction Editing Suite: the teacher writes an instruction or takes a template, which goes into the current
/// exam at `position`. Returns where it then stands; nothing when cancelled.
std::optional<int> ShowInstructionEditor(QWidget* parent, const ExamContext& context, int position);
