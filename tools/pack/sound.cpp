/*
 * Turns the voices of a recipe into mono 16-bit samples and encodes them as MP3. makeTune splits
 * each voice, parseNotes turns its text into frequencies and beats, and render adds the result to
 * a float buffer shared by the voices. Echo, scaling and trimming follow in that order, since the
 * peak must include the echo and the trim threshold applies to scaled samples. One Noise runs
 * through all voices of a tune, so their order affects the random samples each one gets.
 */
#include "pack/sound.h"

#include <fmt/format.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace pack {

namespace {

// Samples per second, for both synthesis and the encoder; the two must agree or pitch and length
// would shift.
constexpr int Rate = 44100;

// Pluck and Noise are generated inside render; the other waves come from oscillator.
enum class Wave { Sine, Triangle, Square, Bell, Pluck, Noise };

const std::map<std::string, Wave> Waves = {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
                                           {"bell", Wave::Bell}, {"pluck", Wave::Pluck},       {"noise", Wave::Noise}};

// A fixed sequence, so that noise and plucked strings come out the same on every run.
class Noise {
 public:
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Takes the upper 24 bits of the state and scales them to -1 up to, but not including, 1.
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x2545f491u;
};

struct Note {
  std::vector<double> frequencies;  // empty for a rest
  double beats = 1;
};

// Empty parts in the middle are kept, but nothing follows a trailing separator: "a::b" gives three
// parts, "a:b:" only two.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// "A4" is 440 Hz; sharps with '#', flats with 'b'.
bool pitch(const std::string& name, double& frequency) {
  // Semitones from the A of the same octave; octave numbers change at C, so C to G lie below A.
  static const std::map<char, int> Steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
  if (name.size() < 2 || !Steps.count(name[0])) return false;
  int semitone = Steps.at(name[0]);
  std::size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  // Exactly one octave digit, 0 to 8, must remain. The size test comes first, so "C#" is refused
  // before name[i] is used as a digit.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
  // For C5 this is -9 + 12 = 3 semitones above A4, about 523.25 Hz.
  semitone += (name[i] - '4') * 12;
  frequency = 440.0 * std::pow(2.0, semitone / 12.0);
  return true;
}

std::vector<Note> parseNotes(Recipe& recipe, const std::string& text) {
  std::vector<Note> notes;
  for (const std::string& item : split(text, ',')) {
    const auto slash = item.find('/');
    Note note;
    try {
      // A note without a slash lasts one beat.
      note.beats = slash == std::string::npos ? 1.0 : std::stod(item.substr(slash + 1));
    } catch (const std::exception&) {
      recipe.fail("the note " + item + " has no length in beats");
    }
    const std::string names = item.substr(0, slash);
    if (names != "r") {
      for (const std::string& name : split(names, '+')) {
        double frequency = 0;
        if (!pitch(name, frequency)) recipe.fail("the note " + name + " is not a pitch such as C5 or F#4");
        note.frequencies.push_back(frequency);
      }
    }
    if (note.beats <= 0) recipe.fail("the note " + item + " must last longer than 0 beats");
    notes.push_back(note);
  }
  return notes;
}

double oscillator(Wave wave, double phase) {
  // Phase counts whole cycles, so only its fraction matters; the triangle runs from 1 at x = 0 to
  // -1 at x = 0.5 and back.
  const double x = phase - std::floor(phase);
  switch (wave) {
    case Wave::Triangle:
      return 4 * std::abs(x - 0.5) - 1;
    case Wave::Square:
      // tanh flattens the sine into a square with rounded edges, and 0.6 lowers its level.
      return std::tanh(3 * std::sin(2 * M_PI * x)) * 0.6;
    case Wave::Bell:
      return std::sin(2 * M_PI * x) + 0.35 * std::sin(2 * M_PI * 2.76 * x) * 0.5;
    default:
      return std::sin(2 * M_PI * x);
  }
}

// Adds one voice's notes into `mix`.
void render(Wave wave, double volume, const std::vector<Note>& notes, double secondsPerBeat, double slide,
            std::vector<float>& mix, Noise& noise) {
  std::size_t start = 0;
  for (const Note& note : notes) {
    const auto length = static_cast<std::size_t>(note.beats * secondsPerBeat * Rate);
    // The spare half second holds the ring-out, at most Rate / 3 samples, so the writes below stay
    // within mix.
    if (mix.size() < start + length + Rate / 2) mix.resize(start + length + Rate / 2, 0.0f);
    const std::size_t ring = wave == Wave::Bell || wave == Wave::Pluck ? Rate / 3 : Rate / 40;
    for (double frequency : note.frequencies) {
      std::vector<double> string;  // the delay line of a plucked string
      if (wave == Wave::Pluck) {
        // One pass through the delay line is one period: at 440 Hz it holds 100 samples. At least
        // two are kept so that averaging has a neighbour.
        string.resize(std::max<std::size_t>(2, static_cast<std::size_t>(Rate / frequency)));
        for (double& sample : string) sample = noise.next();
      }
      double phase = 0;
      double filtered = 0;
      for (std::size_t i = 0; i < length + ring; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double progress = std::min(1.0, static_cast<double>(i) / static_cast<double>(length));
        // The glide is measured in semitones and stays at its final pitch during the ring-out;
        // slide=12 ends at twice the starting frequency.
        const double f = frequency * std::pow(2.0, slide * progress / 12.0);
        // Adding up the phase keeps the wave continuous while f changes.
        phase += f / Rate;
        double sample = 0;
        // A 6 ms fade-in keeps the note from starting with a click.
        double envelope = std::min(1.0, t / 0.006);
        switch (wave) {
          case Wave::Pluck: {
            const std::size_t k = i % string.size();
            sample = string[k];
            // Averaging neighbours dulls the string with each pass, and the factor just below one
            // half makes it die away.
            string[k] = 0.498 * (string[k] + string[(k + 1) % string.size()]);
            break;
          }
          case Wave::Noise:
            // A low-pass filter that opens with the pitch: 440 Hz moves about 6% of the way to
            // each new random value, and from 7350 Hz up the noise passes unfiltered.
            filtered += (noise.next() - filtered) * std::min(1.0, f / Rate * 6);
            sample = filtered * 2;
            envelope *= std::exp(-t * 9);
            break;
          case Wave::Bell:
            sample = oscillator(wave, phase);
            envelope *= std::exp(-t * 5);
            break;
          default:
            sample = oscillator(wave, phase);
        }
        // After the note's length the level falls by about e^-5, to under 1%, by the end of the
        // ring.
        if (i >= length) envelope *= std::exp(-static_cast<double>(i - length) / (ring / 5.0 + 1));
        mix[start + i] += static_cast<float>(sample * envelope * volume);
      }
    }
    // Advances by the length without the ring, so a note's tail overlaps the next note. Rests
    // advance time too.
    start += length;
  }
  mix.resize(std::max(mix.size(), start));
}

std::vector<std::uint8_t> encodeMp3(const std::vector<short>& pcm, int bitrate) {
  lame_t encoder = lame_init();
  lame_set_num_channels(encoder, 1);
  lame_set_in_samplerate(encoder, Rate);
  lame_set_out_samplerate(encoder, Rate);
  lame_set_mode(encoder, MONO);
  lame_set_brate(encoder, bitrate);
  lame_set_quality(encoder, 2);
  // Otherwise LAME would reserve an info frame at the start that has to be filled in after
  // encoding.
  lame_set_bWriteVbrTag(encoder, 0);
  if (lame_init_params(encoder) < 0) {
    lame_close(encoder);
    throw PackError("the MP3 encoder does not accept its settings");
  }
  // LAME's documented worst case: 1.25 times the sample count plus 7200 bytes.
  std::vector<std::uint8_t> mp3(pcm.size() * 5 / 4 + 7200);
  int written = lame_encode_buffer(encoder, pcm.data(), nullptr, static_cast<int>(pcm.size()), mp3.data(),
                                   static_cast<int>(mp3.size()));
  if (written >= 0) {
    // Flushing appends the frames still held in the encoder; a negative result replaces the byte
    // count and is reported after the encoder is closed.
    const int tail = lame_encode_flush(encoder, mp3.data() + written, static_cast<int>(mp3.size()) - written);
    written = tail < 0 ? tail : written + tail;
  }
  lame_close(encoder);
  if (written < 0) throw PackError(fmt::format("MP3 encoding failed ({})", written));
  mp3.resize(static_cast<std::size_t>(written));
  return mp3;
}

}  // namespace

std::vector<std::uint8_t> makeTune(Recipe& recipe) {
  const bool music = recipe.kind == "music";
  const double tempo = recipe.real("tempo", 120);
  // Staying below 1 makes each repeat quieter than the one before.
  const double echo = std::clamp(recipe.real("echo", music ? 0.22 : 0.0), 0.0, 0.9);
  const double slide = recipe.real("slide", 0);
  const int bitrate = recipe.number("bitrate", music ? 128 : 96);
  const auto voices = recipe.all("voice");
  if (voices.empty()) recipe.fail("a tune needs at least one voice=wave:volume:notes");
  if (tempo <= 0) recipe.fail("tempo= must be above 0");

  std::vector<float> mix;
  Noise noise;
  for (const std::string& voice : voices) {
    const auto parts = split(voice, ':');
    if (parts.size() != 3) recipe.fail("voice=" + voice + " is not wave:volume:notes");
    auto wave = Waves.find(parts[0]);
    if (wave == Waves.end()) recipe.fail("there is no wave " + parts[0]);
    double volume = 0;
    try {
      volume = std::stod(parts[1]);
    } catch (const std::exception&) {
      recipe.fail("the volume " + parts[1] + " is not a number");
    }
    // At tempo 120 a beat lasts 0.5 s, or 22050 samples.
    render(wave->second, volume, parseNotes(recipe, parts[2]), 60.0 / tempo, slide, mix, noise);
  }
  if (echo > 0) {
    const std::size_t delay = Rate * 3 / 10;
    mix.resize(mix.size() + delay, 0.0f);
    // Running forwards reads samples that already carry echo, so one pass gives repeats 0.3 s
    // apart: at 0.22 the second has a level of about 0.048.
    for (std::size_t i = delay; i < mix.size(); ++i) mix[i] += static_cast<float>(echo * mix[i - delay]);
  }
  float peak = 0;
  for (float sample : mix) peak = std::max(peak, std::abs(sample));
  // The loudest sample lands at 85% of full scale, so volumes only set the balance between voices.
  // A silent mix gets gain 0, which avoids dividing by zero.
  const double gain = peak > 0 ? 0.85 / peak : 0;
  std::vector<short> pcm(mix.size());
  std::transform(mix.begin(), mix.end(), pcm.begin(),
                 [gain](float sample) { return static_cast<short>(std::lround(sample * gain * 32767)); });
  // The ring-out of the last note ends where it can no longer be heard.
  auto audible = std::find_if(pcm.rbegin(), pcm.rend(), [](short sample) { return std::abs(sample) > 48; });
  // base() points just past the last audible sample; if there is none it equals begin(), and
  // everything is erased.
  pcm.erase(audible.base(), pcm.end());
  if (pcm.empty()) recipe.fail("the tune is silent");
  return encodeMp3(pcm, bitrate);
}

}  // namespace pack
