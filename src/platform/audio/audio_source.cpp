/*
 * Joins a scene object's audio settings to a mixer source that is created when first needed. The
 * public fields hold the settings; setters store a value there and pass it on, and Play() sends
 * them all again. Without an audio system source_ stays empty, so the fields still change but
 * nothing plays, and the next call tries again.
 */
#include "platform/audio/audio_source.h"

namespace hl {

MixerSource& AudioSource::source() {
    if (!source_) {
        if (AudioSystem* sys = world().subsystem<AudioSystem>()) source_ = sys->mixer().createSource();
        if (source_) {
            // The fields may have been set long before the source existed, so a new one takes them
            // all over.
            source_.setClip(clip.clip);
            source_.setPitch(pitch);
            source_.setVolume(volume);
            source_.setLoop(loop);
        }
    }
    return source_;
}

void AudioSource::setClip(ClipPtr c) {
    // The name is read before the pointer is moved away; a null clip clears it.
    clip.name = c ? c->name : std::string();
    clip.clip = std::move(c);
    if (source()) source_.setClip(clip.clip);
}

void AudioSource::setPitch(float p) {
    pitch = p;
    if (source()) source_.setPitch(p);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (source()) source_.setVolume(v);
}

void AudioSource::setLoop(bool on) {
    loop = on;
    if (source()) source_.setLoop(on);
}

void AudioSource::Play() {
    if (!source()) return;
    source_.setClip(clip.clip);  // settings may have been changed through the fields directly
    source_.setPitch(pitch);
    source_.setVolume(volume);
    source_.setLoop(loop);
    source_.play();
}

// Uses source_ directly, as do UnPause(), Stop() and onDisable(): with no source there is nothing
// to act on and no reason to create one.
void AudioSource::Pause() {
    if (source_) source_.pause();
}

void AudioSource::UnPause() {
    if (source_) source_.unpause();
}

void AudioSource::Stop() {
    if (source_) source_.stop();
}

bool AudioSource::isPlaying() const { return source_ && source_.isPlaying(); }

void AudioSource::onEnable() {
    if (source()) source_.setEnabled(true);
    // Runs at every enable, so a source switched off and on again starts playing anew.
    if (playOnAwake) Play();
}

void AudioSource::onDisable() {
    if (source_) source_.setEnabled(false);
}

}  // namespace hl
