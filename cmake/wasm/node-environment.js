// Given to every node program of the WebAssembly build (--pre-js): the program sees node's
// environment variables, as a native program sees its own (emscripten gives a fixed set).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof ENV === 'object' && typeof process === 'object') Object.assign(ENV, process.env);
});
