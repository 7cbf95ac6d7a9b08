/// File dialog objects of the application's modules: fill in the extensions and a default
/// name, `Show`, then read the chosen path. They run the file service's open and save dialogs;
/// the extensions, run together, name the kind of dialog for its remembered folder.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

class BasicFileDialog {
public:
    virtual ~BasicFileDialog() {}
    /// Appends each mask of the list ("*.tga;*.bmp, *.png") as an extension without its '*' and
    /// '.' characters at either end; the description is not used.
    virtual void AddFilter(const char* description, const char* masks);
    virtual void SetDefaultExtension(const char* extension);
    /// False: only the open and save dialogs show anything.
    virtual bool Show();
    virtual void SetDefaultName(const char* name);
    virtual const char* GetFilePath();

    comms::cList<comms::cStr> Filters;
    comms::cStr DefaultExtension;
    /// The default name before `Show`, the chosen path after it.
    comms::cStr FilePath;
    comms::cStr DialogKey;

protected:
    /// Runs the extensions together into `DialogKey`; a default name becomes the place the
    /// dialog of that key opens in.
    void PrepareKey();
};

class OpenFileDialog : public BasicFileDialog {
public:
    /// True when the user chose a file, left in `FilePath`.
    bool Show() override;
};

class SaveFileDialog : public BasicFileDialog {
public:
    /// True when the user chose a name, left in `FilePath`. A name inside the program folder is
    /// written to the write folder, and the user is told so.
    bool Show() override;
};
