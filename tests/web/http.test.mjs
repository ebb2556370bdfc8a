// The engine's HTTP client in the browser (the fetch backend) against a small server
// on this machine: the body, an error status, the body cap, the time-out, a redirect
// the rules allow, and addresses refused before anything is sent.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { launchBrowser, openPhonePage, url, waitForObject } from "./browser.mjs";

// In the order of tw::HttpError.
const kinds = ["None", "Timeout", "TooLarge", "Connect", "Tls", "TooManyRedirects", "Cancelled", "InvalidUrl",
               "Refused", "Transfer"];

let server, port, browser, close, page, log;

before(async () => {
    server = http.createServer((request, response) => {
        const headers = { "Access-Control-Allow-Origin": "*", "Cache-Control": "no-store" };
        switch (request.url) {
            case "/ok": response.writeHead(200, headers).end("hello"); break;
            case "/big": response.writeHead(200, headers).end("x".repeat(5000)); break;
            case "/slow": break;  // never answers
            case "/hop": response.writeHead(302, { ...headers, Location: `http://localhost:${port}/ok` }).end(); break;
            default: response.writeHead(404, headers).end("no such page");
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    port = server.address().port;
    ({ browser, close } = await launchBrowser());
    ({ page, log } = await openPhonePage(browser));
    await page.goto(url, { waitUntil: "load" });
    await waitForObject(page, "Canvas/MainPanel/BtnCreate", log);
});

after(async () => {
    await close();
    server.closeAllConnections();
    server.close();
});

async function get(address, { timeoutMs = 5000, maxBytes = 1000 } = {}) {
    const id = await page.evaluate((a, t, m) => Module.ccall("tw_web_test_http_get", "number",
        ["string", "number", "number"], [a, t, m]), address, timeoutMs, maxBytes);
    const handle = await page.waitForFunction((i) => Module.ccall("tw_web_test_http_result", "string", ["number"], [i]) || false,
        { polling: 50, timeout: 15000 }, id);
    const [kind, status, size, ...body] = (await handle.jsonValue()).split(" ");
    return { error: kinds[Number(kind)], status: Number(status), size: Number(size), body: body.join(" ") };
}

test("answers arrive with their body and status, within the limits", async () => {
    const local = `http://127.0.0.1:${port}`;
    const cases = [
        [`${local}/ok`, {}, { error: "None", status: 200, body: "hello" }],
        [`${local}/nothing-here`, {}, { error: "None", status: 404, body: "no such page" }],
        [`${local}/big`, { maxBytes: 1000 }, { error: "TooLarge", size: 0 }],
        [`${local}/slow`, { timeoutMs: 300 }, { error: "Timeout", status: 0 }],
        [`${local}/hop`, {}, { error: "None", status: 200, body: "hello" }],
    ];
    for (const [address, limits, expected] of cases) {
        const result = await get(address, limits);
        for (const [key, value] of Object.entries(expected)) {
            assert.equal(result[key], value, `${address}: ${key} is ${result[key]} (${JSON.stringify(result)})`);
        }
    }
});

test("addresses the rules forbid are refused before anything is sent", async () => {
    assert.equal((await get("http://example.com/config")).error, "Refused");
    assert.equal((await get(`ftp://127.0.0.1:${port}/ok`)).error, "InvalidUrl");
    assert.equal((await get("not an address")).error, "InvalidUrl");
});
