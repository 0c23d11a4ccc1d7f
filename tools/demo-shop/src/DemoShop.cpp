/*
 * Answers the shop's HTTP requests by matching them against a table of routes. dispatch() tidies
 * the path, finds the route, checks the credentials, parses a JSON body and calls the handler;
 * write() then turns the handler's ShopReply into the bytes sent. Requests the server rejects by
 * itself skip that path and get their reply from refusal(). The route table is filled in the
 * constructor and only read afterwards, so it has no lock, while the log stream is guarded by a
 * mutex. The port must be bound before replies are written, because their links carry it.
 */
#include "DemoShop.h"

#include <algorithm>

#include "PlaceholderImage.h"
#include "ProductRecords.h"

namespace demo_shop {

namespace {

constexpr const char* kHost = "127.0.0.1";
// Every request body, however it is framed, is refused (413) past this size, while it is read.
constexpr std::size_t kMaxBody = 1 << 20;

// Leading slashes are dropped because the app joins some paths that begin with "/" onto a base address
// that ends with one; a trailing slash is dropped so "products/" and "products" are one route.
std::string routePath(const std::string& path) {
    // "//zephlon/cart/" becomes "zephlon/cart", and a path of slashes alone becomes empty. Only
    // one trailing slash is dropped.
    const auto start = path.find_first_not_of('/');
    std::string route = start == std::string::npos ? std::string() : path.substr(start);
    if (!route.empty() && route.back() == '/') route.pop_back();
    return route;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Both texts go into the markup unescaped, so callers must pass text without markup characters;
// the ones here pass fixed sentences and an order number.
std::string bankPageHTML(const std::string& title, const std::string& message) {
    return "<!doctype html><html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body><h1>" + title + "</h1><p>" + message + "</p></body></html>";
}

// Requests the server turns down by itself get the shop's JSON error form too.
HttpServer::Reply refusal(int status) {
    // A status other than 413 or 500 keeps its number but shares the "bad_request" code and text.
    const ShopReply reply =
        status == 413 ? ShopReply::error(status, "payload_too_large", "حجم درخواست بیش از حد مجاز است.")
        : status == 500 ? ShopReply::error(status, "internal_error", "خطای داخلی فروشگاه.")
                        : ShopReply::error(status, "bad_request", "درخواست نامعتبر است.");
    return {status, reply.contentType, reply.json.dump()};
}

// The points count only while the status is exactly "enable". Negative values are raised to 0, so
// a setting of -5 gives no points instead of taking some away.
ReferralPoints referralFrom(const ShopCatalogue& catalogue) {
    const Json referral = memberOrNull(catalogue.options(""), "introduce_to_friends");
    if (textAt(referral, "status") != "enable") return {};
    return {std::max<std::int64_t>(integerAt(referral, "referrer_point"), 0),
            std::max<std::int64_t>(integerAt(referral, "referred_user_point"), 0)};
}

// Without a state folder the file is built with no path at all, rather than with a bare name that
// would land in the working directory.
StateFile stateFile(const std::filesystem::path& stateDir, const char* name) {
    return stateDir.empty() ? StateFile() : StateFile(stateDir / name);
}

}  // namespace

// Members are initialised in the order the class declares them. catalogue_ comes first, so the
// state and the reviews must read the member, not the parameter, which has been moved from by
// then. The server's callbacks hold this pointer, so the object must stay where it was built.
DemoShop::DemoShop(ShopCatalogue catalogue, ShopCredentials credentials,
                   const std::filesystem::path& stateDir)
    : catalogue_(std::move(catalogue)),
      credentials_(std::move(credentials)),
      state_(catalogue_.customers(), catalogue_.orders(), stateFile(stateDir, "state.json"),
             referralFrom(catalogue_)),
      reviews_(catalogue_.reviews(), stateFile(stateDir, "reviews.json")),
      server_([this](const HttpRequest& request) { return dispatch(request); }, refusal,
              [this](const HttpRequest& request, int status) { logLine(request, status); }) {
    addRoutes();
    server_.limits().maxBody = kMaxBody;
}

void DemoShop::setRequestHeadTimeout(std::chrono::milliseconds timeout) {
    server_.limits().head = timeout;
}

void DemoShop::setRequestBodyTimeout(std::chrono::milliseconds timeout) {
    server_.limits().body = timeout;
}

void DemoShop::setIdleTimeout(std::chrono::milliseconds timeout) {
    server_.limits().idle = timeout;
}

DemoShop::~DemoShop() {
    stop();
}

// Each pattern has to match the whole path, so "zephlon/products" does not catch
// "zephlon/products/12". The bracketed parts reach the handler as groups, counted from 0; a
// handler that reads a group relies on its pattern having it.
void DemoShop::addRoutes() {
    const auto add = [this](const char* method, const char* path, Handler handler,
                            bool needsCredentials = true) {
        // The expression is compiled once here, not on each request.
        routes_.push_back(Route{method, std::regex(path), handler, needsCredentials});
    };
    // The name admits neither a dot nor a slash, and the ending is one of two, which image()
    // relies on.
    add("GET", R"(images/([A-Za-z0-9_-]{1,64})\.(png|jpg))", &DemoShop::image, false);
    add("GET", R"(downloads/([A-Za-z0-9_.-]{1,64}))", &DemoShop::download, false);
    // Eighteen digits at most keep the number within a signed 64-bit integer, whose largest value
    // has nineteen.
    add("GET", R"(pay/(\d{1,18}))", &DemoShop::bankPage, false);
    add("GET", "zephlon/get_options_v2", &DemoShop::options);
    add("GET", "zephlon/pages", &DemoShop::pages);
    add("GET", "zephlon/pages/([^/]+)", &DemoShop::page);
    add("GET", "zephlon/products", &DemoShop::productList);
    add("GET", "zephlon/products/categories", &DemoShop::allCategories);
    add("GET", "zephlon/products/categories/v2", &DemoShop::childCategories);
    add("GET", R"(zephlon/products/(\d{1,18}))", &DemoShop::product);
    add("GET", "zephlon/get_products", &DemoShop::homeProducts);
    add("GET", "zephlon/special_offer", &DemoShop::specialOffer);
    add("POST", "zephlon/get_product_by_ids", &DemoShop::productsByIds);
    add("POST", "zephlon/get_product_id_by_sku", &DemoShop::productIdBySku);
    add("GET", R"(zephlon/get_product_variation/(\d{1,18}))", &DemoShop::variations);
    add("GET", "zephlon/posts", &DemoShop::posts);
    add("GET", R"(zephlon/posts/(\d{1,18}))", &DemoShop::post);
    add("GET", "zephlon/lotteries", &DemoShop::lotteries);
    add("POST", "zephlon/lotteries/register_code", &DemoShop::registerLotteryCode);
    add("GET", "zephlon/lotteries/([^/]{1,64})", &DemoShop::lottery);
    add("GET", "zephlon/increase_wallet_credit", &DemoShop::creditProducts);
    add("POST", "zephlon/customers", &DemoShop::registerCustomer);
    add("POST", R"(zephlon/customers/(\d{1,18})/update)", &DemoShop::updateCustomer);
    add("GET", R"(zephlon/customers/(\d{1,18}))", &DemoShop::fetchCustomer);
    add("POST", "zephlon/login", &DemoShop::login);
    // Unlike the other text groups this one also takes slashes, so the whole rest of the path is
    // the user name.
    add("POST", "zephlon/get_wallet_credit/(.+)", &DemoShop::walletCredit);
    add("POST", "zephlon/reset_password", &DemoShop::resetPassword);
    add("POST", "zephlon/cart", &DemoShop::syncCart);
    add("GET", "zephlon/cart", &DemoShop::storedCart);
    add("POST", "zephlon/cart/add_to_cart", &DemoShop::addToCart);
    add("POST", "zephlon/cart/apply_coupon", &DemoShop::applyCoupon);
    add("POST", "zephlon/checkout/get_shipping_methods", &DemoShop::shippingMethods);
    add("POST", "zephlon/checkout/get_payment_methods", &DemoShop::paymentMethods);
    add("GET", "zephlon/checkout/receive_time", &DemoShop::receiveTimes);
    add("GET", "zephlon/checkout/send_time", &DemoShop::sendTimes);
    add("POST", "zephlon/checkout", &DemoShop::checkout);
    add("GET", R"(zephlon/orders/(\d{1,18}))", &DemoShop::order);
    add("GET", R"(zephlon/customers/(\d{1,18})/orders)", &DemoShop::customerOrders);
    add("POST", "zephlon/get_order_payment_url", &DemoShop::orderPaymentURL);
    add("GET", "zephlon/display_notifications", &DemoShop::notifications);
    add("GET", R"(zephlon/products/(\d{1,18})/reviews)", &DemoShop::flatReviews);
    add("GET", R"(zephlon/products/(\d{1,18})/reviews/v2)", &DemoShop::threadedReviews);
    add("POST", "zephlon/post_comment", &DemoShop::postComment);
}

int DemoShop::bind(int port) {
    // Once bound, a further call gives -1 and keeps the first port. After a failed attempt port_
    // is still negative, so another port can be tried.
    if (port_ >= 0) return -1;
    port_ = server_.bind(kHost, port);
    return port_;
}

bool DemoShop::run() {
    return server_.run();
}

void DemoShop::stop() {
    server_.stop();
}

std::string DemoShop::baseURL() const {
    // Gives a usable address only after bind(), since port_ is -1 until then.
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + "/";
}

void DemoShop::setLog(std::ostream* log) {
    // The same lock covers logLine(), so once this returns no more lines go to the former stream
    // and its owner may destroy it.
    std::lock_guard lock(logMutex_);
    log_ = log;
}

void DemoShop::logLine(const HttpRequest& request, int status) {
    std::lock_guard lock(logMutex_);
    // The line is flushed at once, so it can be read while the server is still running.
    if (log_) *log_ << request.method << ' ' << request.path << ' ' << status << std::endl;
}

HttpServer::Reply DemoShop::dispatch(const HttpRequest& request) {
    const std::string path = routePath(request.path);
    // A HEAD is answered as its GET, without the body.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    const Route* route = nullptr;
    std::smatch match;
    // The match points into the local path string, which must therefore live until the groups are
    // copied out below. A known path with the wrong method finds no route and ends as a 404.
    for (const Route& candidate : routes_) {
        if (candidate.method == method && std::regex_match(path, match, candidate.path)) {
            route = &candidate;
            break;
        }
    }
    // Unknown paths need credentials too: without them the reply is 401 whether or not the path
    // exists, and the 404 below is seen only with valid ones.
    if ((!route || route->needsCredentials) && !credentials_.accepts(request.header("Authorization"))) {
        return write(
            ShopReply::error(401, "unauthorized", "دسترسی به فروشگاه مجاز نیست: کلید API نادرست است."));
    }
    if (!route) return write(ShopReply::error(404, "not_found", "مسیر «" + path + "» در فروشگاه نیست."));

    ShopRequest call;
    // Group 0 is the whole match, so copying starts at 1: "zephlon/customers/42/update" gives the
    // single group "42".
    for (std::size_t group = 1; group < match.size(); ++group) call.groups.push_back(match[group].str());
    call.params = request.params;
    call.userAgent = request.header("User-Agent");
    // An empty body is not an error even when it is announced as JSON; call.body then keeps its
    // initial value.
    if (request.header("Content-Type").find("json") != std::string::npos && !request.body.empty()) {
        // Parsing without exceptions marks bad text as discarded, which becomes a 400 instead of
        // the 500 below.
        call.body = Json::parse(request.body, nullptr, false);
        if (call.body.is_discarded()) {
            return write(ShopReply::error(400, "invalid_json", "بدنه درخواست JSON معتبر نیست."));
        }
    }
    // write() is inside the block as well, so a failure while building the reply also ends as a
    // 500.
    try {
        return write((this->*route->handler)(call));
    } catch (const std::exception& failure) {
        return write(
            ShopReply::error(500, "internal_error", std::string("خطای داخلی فروشگاه: ") + failure.what()));
    }
}

HttpServer::Reply DemoShop::write(const ShopReply& reply) const {
    // Tests the start only, so a type with a charset after it still counts as JSON. Other replies
    // go out unchanged, without the link replacement below.
    if (reply.contentType.rfind("application/json", 0) != 0)
        return {reply.status, reply.contentType, reply.body};
    // Texts echoed from a request may hold broken UTF-8; they are replaced rather than failing the reply.
    std::string body = reply.json.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Links are stored under a fixed prefix because the port is known only after binding.
    // Replacing it in the finished text reaches every link, however deeply nested.
    replaceAll(body, product_records::kShopPrefix, baseURL());
    return {reply.status, reply.contentType, std::move(body)};
}

ShopReply DemoShop::image(const ShopRequest& request) {
    const std::string& name = request.groups.at(0);
    if (request.groups.at(1) == "jpg") return ShopReply::raw(200, placeholderJPEG(name), "image/jpeg");
    return ShopReply::raw(200, placeholderPNG(name), "image/png");
}

ShopReply DemoShop::download(const ShopRequest& request) {
    // No file is read; the text is made from the requested name.
    return ShopReply::raw(200, "فایل نمونه فروشگاه: " + request.groups.at(0) + "\n",
                          "text/plain; charset=utf-8");
}

// Opening this page is what pays the order: markPaid() runs on the request itself, with no further
// step.
ShopReply DemoShop::bankPage(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    const auto paid = id ? state_.markPaid(*id) : std::nullopt;
    if (!paid) {
        return ShopReply::raw(404, bankPageHTML("سفارش یافت نشد", "این سفارش در فروشگاه نیست."),
                              "text/html; charset=utf-8");
    }
    // The id is present here, because without one the result is empty and the 404 above has been
    // returned.
    const std::string number = std::to_string(*id);
    return ShopReply::raw(
        200,
        bankPageHTML(
            "پرداخت موفق",
            "سفارش شماره " + number +
                " پرداخت شد. اکنون می‌توانید به برنامه برگردید."),
        "text/html; charset=utf-8");
}

}  // namespace demo_shop
