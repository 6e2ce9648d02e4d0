// load_program.js: hands the WebAssembly program inside the page to the runtime. web/one_file.py
// puts this script between the program, which it keeps deflated and in Base64 in a script
// element that never runs, and the runtime's script, which takes Module as this one leaves it.
// The browser's own code decodes the program, and compiles it while it inflates. (Started
// before the runtime's script is read, that work only made the reading slower.)
var Module = {
  instantiateWasm(imports, receive) {
    const element = document.getElementById('wendeloop-program');
    const text = element.textContent;
    element.remove();
    const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) :
                                          Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    // A stream of the one chunk starts sooner than a Blob's, which the browser reads in pieces.
    const deflated = new ReadableStream({
      start(controller) {
        controller.enqueue(bytes);
        controller.close();
      },
    });
    const program = deflated.pipeThrough(new DecompressionStream('deflate-raw'));
    WebAssembly
        .instantiateStreaming(
            new Response(program, {headers: {'Content-Type': 'application/wasm'}}), imports)
        .then((result) => receive(result.instance, result.module), (error) => abort(error));
    return {};
  },
};
