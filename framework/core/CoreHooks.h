/// Hooks through which the core library and the class engine reach services built above them:
/// the log, the modal message box, localised texts and the crash save. Higher layers install
/// them at start-up; until then each call falls back to a quiet headless form.
#pragma once

namespace comms {

struct cCoreHooks {
    using LogFn = void (*)(const char* text);
    using MessageBoxFn = int (*)(const char* text, const char* caption, int flags);
    using TextFn = const char* (*)(const char* textId);
    using CrashSaveFn = void (*)();

    /// Receives one formatted log text (the platform log adds its line ending).
    static inline LogFn Log = nullptr;
    /// Shows a modal message box and returns the code of the button pressed.
    static inline MessageBoxFn MessageBox = nullptr;
    /// Resolves a text ID to the user's language.
    static inline TextFn Text = nullptr;
    /// Offers to save the scene after a fatal failure.
    static inline CrashSaveFn CrashSave = nullptr;

    /// Formats printf-style (cut at 9,998 characters) and hands the text to `Log`; without a
    /// log installed the text goes to standard error.
    static void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Through `MessageBox`; headless it logs "caption: text" and answers OK (1), or No (4)
    /// when the flags ask for Yes and No buttons (bit 3), so nothing is done without consent.
    static int ShowMessage(const char* text, const char* caption, int flags);

    /// The localised text of `textId` through `Text`; the ID itself when none is installed.
    static const char* Localised(const char* textId);
};

} // namespace comms
