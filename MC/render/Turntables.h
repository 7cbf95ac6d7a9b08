/// Turntables: frame sequences of the scene turning about the vertical axis, rendered with
/// temporary render settings into a folder (`RenderTurnableScr`) or for an upload page that
/// previews the frames and posts them to an online gallery or a video service (`UploadTurnable`,
/// `UploadTurnableYouTube`). Each command shows a parameter box with a yellow outline of the
/// frame size; the render settings are the user's own again afterwards.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

#include <string>
#include <vector>

/// The settings of the folder turntable, kept in "TurnRender.xml".
class TurnScr : public BaseClass {
public:
    int NumFramesInSequence = 64;
    int FrameResolutionX = 640;
    int FrameResolutionY = 480;
    bool StoreAlphaChannel = false;
    _str SequenceName{"render"};
    _str PostRenderCommand;
    bool PassFolderToCommand = true;
    bool OpenPicturesFolder = true;

    REFLECTION_NAME(TurnScr)
    REFLECTION_STORAGE(TurnScr)
    void RegisterMembers() override;
    void reset_class(void* data) override;
    /// The outline follows the resolution; a frame count of 0 or less becomes 1.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
};

/// The settings of the video turntable, kept for the run.
class TurnYT : public BaseClass {
public:
    int NumFramesInSequence = 64;
    unsigned FrameResolution = 0;  // "YT_FrameResolution": 0 "640x480", 1 "1280x720"

    REFLECTION_NAME(TurnYT)
    REFLECTION_STORAGE(TurnYT)
    void RegisterMembers() override;
    /// The outline follows the resolution; the frame count stays within 1 to 512.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
};

extern TurnScr TSC;
extern TurnYT YTparams;
/// The size of the outline and the chosen video service (0 YouTube, 1 Vimeo).
extern int RSizeX, RSizeY, CurYSet;

void RenderTurnableScr();
void UploadTurnable();
void UploadTurnableYouTube(int set);

/// Draws the outline of `RSizeX` x `RSizeY` centred in the viewport.
void DrawRRect();
/// Removes the outline widget "RenderHelper" from the interface's root.
void DelRHelper();
/// Empties "RenderedImages/temp_turn" of the user folder.
void DeleteTempTurn();
/// The result callbacks of the three boxes (button 2 cancels).
void UplTurn4(int button);
void UplTurn2(int button);
void UplTurn3(int button);

/// The upload page for the frames' bytes: the gallery page (`set` -1) or the page of video
/// service `set`, posting to `endpoint`.
std::string TurntablePage(const std::vector<std::string>& framesBase64, int set, const std::string& endpoint);
