/*
 * Forwards sound calls to the device in `cAudio_Instance`, the shared pointer that every method
 * tests first. Without a device the calls that return something give a neutral answer: -1 for an
 * id, false, zeros or the caller's own value. After `Free` the service is back in that state.
 */
#include "framework/platform/cAudio.h"

#include "framework/platform/cLog.h"

namespace comms {

cAudio::Device* cAudio_Instance = nullptr;
cVec3 cAudio_ListenerPosition(0, 0, 0);

// Creates nothing: a device must already be in place for this to give true.
bool cAudio::Init() { return cAudio_Instance != nullptr; }

void cAudio::Free() {
    if (!cAudio_Instance) return;
    // Release runs while the device is still whole, before its destructor; clearing the pointer
    // afterwards makes a second Free do nothing.
    cAudio_Instance->Release();
    delete cAudio_Instance;
    cAudio_Instance = nullptr;
}

void cAudio::Update() {
    if (cAudio_Instance) cAudio_Instance->Update();
}

int cAudio::AddSound(const char* fileName, bool flag) {
    if (!cAudio_Instance) return -1;
    int id = cAudio_Instance->AddSound(fileName, flag);
    // An id of -1 means nothing was loaded, so it is passed on without a log line.
    if (id != -1) cLog::Message("Loaded sound file \"%s\"", fileName ? fileName : "");
    return id;
}

void cAudio::FreeSound(int id) {
    if (cAudio_Instance) cAudio_Instance->FreeSound(id);
}

void cAudio::FreeSounds() {
    if (cAudio_Instance) cAudio_Instance->FreeSounds();
}

cAudio::SoundInfo cAudio::GetSoundInfo(int id) {
    if (cAudio_Instance) return cAudio_Instance->GetSoundInfo(id);
    return SoundInfo{{0, 0, 0, 0}};
}

int cAudio::Play(int id, float a, const cVec3& position, float b) {
    return cAudio_Instance ? cAudio_Instance->Play(id, a, position, b) : -1;
}

void cAudio::Stop(int id, int a) {
    if (cAudio_Instance) cAudio_Instance->Stop(id, a);
}

void cAudio::Stop() {
    if (cAudio_Instance) cAudio_Instance->Stop();
}

void cAudio::SetPause(bool paused) {
    if (cAudio_Instance) cAudio_Instance->SetPause(paused);
}

void cAudio::SetListener(const cVec3& position, const cVec3& direction) {
    if (!cAudio_Instance) return;
    // Set only past the device test: without a device the earlier position stays.
    cAudio_ListenerPosition = position;
    cAudio_Instance->SetListener(position, direction);
}

bool cAudio::SetArgs(int id, int a, float b, const cVec3& c, float d) {
    return cAudio_Instance ? cAudio_Instance->SetArgs(id, a, b, c, d) : false;
}

float cAudio::SetEffects(float value) {
    return cAudio_Instance ? cAudio_Instance->SetEffects(value) : value;
}

} // namespace comms
