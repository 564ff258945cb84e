// Given to every main module of the WebAssembly build (--post-js). A side module's catch
// clauses import __cxa_find_matching_catch_N (N by their count), which emscripten's dynamic
// linker answers with Module.___cxa_find_matching_catch; the main module's JavaScript holds
// that one function under the names its own code uses (each _N is the same variadic function),
// so it is handed to the linker under the name it asks for.
// llvm_eh_typeid_for is emscripten's identity (a type's id is its address); a main module
// whose own code catches nothing lacks it.
if (typeof Module['_llvm_eh_typeid_for'] !== 'function') {
  Module['_llvm_eh_typeid_for'] = function (type) { return type; };
  Module['_llvm_eh_typeid_for'].sig = 'ii';  // the linker may have to put it in the table
}
(function () {
  for (var n = 1; n < 10; ++n) {
    var name = '___cxa_find_matching_catch_' + n;
    if (typeof Module[name] === 'function') { Module['___cxa_find_matching_catch'] = Module[name]; return; }
  }
  if (typeof ___cxa_find_matching_catch_2 === 'function')
    Module['___cxa_find_matching_catch'] = ___cxa_find_matching_catch_2;
  else if (typeof ___cxa_find_matching_catch_3 === 'function')
    Module['___cxa_find_matching_catch'] = ___cxa_find_matching_catch_3;
})();

// The dynamic linker puts a JavaScript function whose address the code takes into the table
// through a wrapper made from the function's signature; emscripten 3.1.6 gives these library
// functions none, so their wasm signatures are given here.
(function () {
  var signatures = {
    '__cxa_throw': 'viii', '__cxa_rethrow': 'v', '__cxa_end_catch': 'v',
    '__cxa_begin_catch': 'ii', 'system': 'ii', 'exit': 'vi', 'abort': 'v',
  };
  for (var name in signatures) {
    var f = asmLibraryArg[name];
    if (typeof f === 'function' && !f.sig) f.sig = signatures[name];
  }
})();
