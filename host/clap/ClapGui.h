#pragma once

// The editor in a CLAP host's window: the gui extension (X11 on Linux, an
// HWND on Windows) and timer-support, through which a Linux host's main
// thread runs the framework's events while the editor is open.

namespace tavik::clap
{

class PluginInstance;

// The gui and timer-support extensions, or nothing for another ID.
const void* editorExtension (const char* id);

// Closes the instance's editor if it is open.
void closeEditor (PluginInstance& instance);

} // namespace tavik::clap
