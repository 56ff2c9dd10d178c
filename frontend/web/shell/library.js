// JavaScript the program links in (emcc --js-library). SDL2's audio for Emscripten calls these two helpers from its
// inline JavaScript, which emcc 3.1.6 does not pull in by itself ("autoResumeAudioContext is not defined").
mergeInto(LibraryManager.library, {
  valdrenn_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  valdrenn_sdl_audio_helpers: function() {},
});
